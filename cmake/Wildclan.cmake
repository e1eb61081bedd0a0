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
# A static library of every .cpp in the current folder. Modules register their classes
# from static initialisers, so programs link them whole (see wc_link_modules).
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

# Links modules whole, so their static class registrations are kept. (Plain flags rather than
# CMake's WHOLE_ARCHIVE feature, which refuses a library that another module also links normally.)
function(wc_link_modules target)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive)
endfunction()

# wc_add_tests(NAME [DEPS module...]): a GoogleTest program of every .cpp in the current folder,
# with the check that its engines run the systems in the written order.
function(wc_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/SystemOrderTest.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  set(deps ${ARG_DEPS} wc_modules)
  list(REMOVE_DUPLICATES deps)
  wc_link_modules(${name} ${deps})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE WC_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
                                             WC_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
