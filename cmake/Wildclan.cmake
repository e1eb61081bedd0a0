# Helpers that keep each folder's CMakeLists.txt to a line or two.

# Adds every direct subfolder of DIR that has a CMakeLists.txt.
function(wc_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# wc_add_module(NAME [GAME] [DEPS lib...] [SOURCES extra...])
# A static library of every .cpp in the current folder. Its classes reach the registry through
# the folder's register_<folder>_classes, which the program calls at start.
function(wc_add_module name)
  cmake_parse_arguments(ARG "GAME" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_GAME)
    set_property(GLOBAL APPEND PROPERTY WC_GAME_MODULES ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY WC_ENGINE_MODULES ${name})
  endif()
endfunction()

# wc_test_program(NAME [GAME] SOURCES file... [DEPS lib...]): a GoogleTest program with the shared
# main, which registers the engine's and the fixtures' classes (with GAME, the game's too, and it
# links the game), and with the check that its engines run the systems in the written order.
function(wc_test_program name)
  cmake_parse_arguments(ARG "GAME" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp
                 ${PROJECT_SOURCE_DIR}/tests/SystemOrderTest.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} wc_modules wc_fixtures GTest::gtest)
  if(ARG_GAME)
    target_link_libraries(${name} PRIVATE wc_launch)
    target_compile_definitions(${name} PRIVATE WC_TEST_GAME_CLASSES=1)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()

# wc_add_tests(NAME [GAME] [DEPS module...]): a test program (see wc_test_program) of every .cpp in
# the current folder.
function(wc_add_tests name)
  cmake_parse_arguments(ARG "GAME" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(game)
  if(ARG_GAME)
    set(game GAME)
  endif()
  wc_test_program(${name} ${game} SOURCES ${sources} DEPS ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE WC_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
                                             WC_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
endfunction()

# wc_web_program(TARGET): links a program of the browser build as TARGET.js + .wasm + .data. The
# same files run in the page and under node (where the host's folders are reachable at their own
# paths, so scenario scripts, fixtures and data dirs work as in the native build).
function(wc_web_program name)
  set(browser ${PROJECT_SOURCE_DIR}/src/platform/browser)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  # Every thread the game runs, started ahead: a thread beyond them would only start once the page
  # gets control back, which a caller waiting on it never gives. The engine's worker pool (up to 7),
  # a scene load, the two stores' writers, the ad network and the sound warm-up make 12.
  target_link_options(${name} PRIVATE
    -pthread -sPTHREAD_POOL_SIZE=16
    # A fixed heap: a growing one shared between threads makes every access from JavaScript (the
    # WebGL calls) check for a new buffer.
    -sINITIAL_MEMORY=268435456
    -sEXIT_RUNTIME=1 -sENVIRONMENT=web,worker,node -sFORCE_FILESYSTEM=1 -lnodefs.js -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall,FS
    # SDL's audio and timers call these JavaScript functions, which nothing in C++ names (a file,
    # since their names start with the character every build tool means something else by).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${browser}/library_funcs.json
    "SHELL:--extern-pre-js ${browser}/node_locate.js"
    "SHELL:--pre-js ${browser}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font}@${font}")
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${browser}/pre.js ${browser}/node_locate.js
               ${browser}/library_funcs.json ${content})
endfunction()
