# cmake -DSOURCE_DIR=... -DOUTPUT=... -P BuildIdentity.cmake
# Writes the hash of the sources that decide the simulation (everything under src/ but the window's
# drawing, its SDL front end and the program's runners), which a replay checks it was recorded by.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(FILTER files EXCLUDE REGEX "^src/(app|platform/render|platform/desktop)/")
list(SORT files)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 ${SOURCE_DIR}/${f} h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 hash "${all}")
string(SUBSTRING ${hash} 0 16 hash)
set(text "// Made by the build (cmake/BuildIdentity.cmake).\n#include \"launch/BuildIdentity.h\"\n\nconst char* wc::simulation_sources_hash() { return \"${hash}\"; }\n")
file(WRITE ${OUTPUT} "${text}")
