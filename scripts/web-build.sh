#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL2) into build-web/ (or $WC_WEB_BUILD_DIR): installs
# the toolchain if missing, builds every library from the distribution's source packages of the
# versions the desktop build links (kept in a cache folder keyed by those versions, so later runs
# only build the game), then the game. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${WC_WEB_BUILD_DIR:-build-web}"
cache_root="${WC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wildclan-web}"
jobs="${WC_WEB_JOBS:-$(nproc)}"

WC_WITH_WEB=1 scripts/install-deps.sh

# This emcc needs the distribution's JavaScript modules (acorn) on node's path.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

flags="-O2 -pthread"

# Each library is built once per version of its source package, of the toolchain and of its recipe
# (the function below that builds it), into a folder of its own under the cache.
version_of() { dpkg-query -W -f='${source:Version}' "$1"; }

# Source lines made from the machine's own package sources, in a private apt configuration, so the
# system's stays untouched. Prints the apt-get command line to use with it.
private_apt() {
  local dir=$cache_root/apt
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d"
  : >"$dir/sources.list"
  rm -f "$dir"/sources.list.d/*
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f ]] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$dir/sources.list"
  done
  echo apt-get -q -o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/sources.list.d" \
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "Debug::NoLocking=1"
}

# Unpacks SOURCE=VERSION into $work/src and prints its folder.
fetch() {
  (cd "$work" && $apt source "$1" >"$work/apt-$2.log" 2>&1) || { cat "$work/apt-$2.log" >&2; return 1; }
  echo "$work"/"${1%%=*}"-*/
}

cmake_lib() {  # NAME SOURCE_DIR CMAKE_ARGS...
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; return 1; }
}

# Bullet in single precision, as the distribution's default library.
lib_bullet() {
  cmake_lib bullet "$(fetch "bullet=$(version_of libbullet-dev)" bullet)" -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF
}

lib_recast() {
  cmake_lib recast "$(fetch "recastnavigation=$(version_of librecast-dev)" recast)" -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

# SDL in place of the toolchain's own port, which would be downloaded.
lib_sdl2() {
  cmake_lib sdl2 "$(fetch "libsdl2=$(version_of libsdl2-dev)" sdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=ON -DSDL_THREADS=ON
}

# SQLite: its configure makes the amalgamation, compiled with the store's settings: one writer, so
# exclusive locking (which also keeps the write-ahead log's shared memory, whose unmapping hangs
# with this toolchain's threads, out of the way).
lib_sqlite3() {
  local src
  src=$(fetch "sqlite3=$(version_of libsqlite3-dev)" sqlite3)
  mkdir -p "$work/build-sqlite" "$stage/include" "$stage/lib"
  (cd "$work/build-sqlite" && "$src/configure" --disable-tcl >"$work/sqlite.log" 2>&1 && make sqlite3.c >>"$work/sqlite.log" 2>&1) ||
    { tail -40 "$work/sqlite.log" >&2; return 1; }
  emcc $flags -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c "$work/build-sqlite/sqlite3.c" -o "$work/build-sqlite/sqlite3.o"
  emar rcs "$stage/lib/libsqlite3.a" "$work/build-sqlite/sqlite3.o"
  cp "$work/build-sqlite/sqlite3.h" "$work/build-sqlite/sqlite3ext.h" "$stage/include/"
}

# Dear ImGui with its SDL and OpenGL (ES 3) backends, its headers laid out as the distribution's.
lib_imgui() {
  local src
  src=$(fetch "imgui=$(version_of libimgui-dev)" imgui)
  mkdir -p "$stage/include/imgui/backends" "$stage/lib" "$work/build-imgui"
  cp "$src"/*.h "$stage/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h "$stage/include/imgui/backends/"
  local objects=() f
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ $flags -I"$src" -I"$sdl2_stage/include/SDL2" -c "$src/$f.cpp" -o "$work/build-imgui/${f#backends/}.o" &
    objects+=("$work/build-imgui/${f#backends/}.o")
  done
  wait
  emar rcs "$stage/lib/libimgui.a" "${objects[@]}"
}

# Header-only libraries from the -dev packages, in a folder of just those (never the whole system's),
# OpenAL's headers, and the one stb part the renderer links (PNG writing).
lib_headers() {
  mkdir -p "$stage/include/AL" "$stage/lib" "$work/build-stb"
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/stb "$stage/include/"
  # The desktop's OpenAL headers (the standard API, which the toolchain's OpenAL implements, and
  # the extensions' names, asked for at run time); the toolchain's own lack the extensions.
  cp /usr/include/AL/*.h "$stage/include/AL/"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"$work/build-stb/stb.c"
  emcc $flags -I/usr/include/stb -c "$work/build-stb/stb.c" -o "$work/build-stb/stb.o"
  emar rcs "$stage/lib/libstb.a" "$work/build-stb/stb.o"
}

declare -A versions=([bullet]=libbullet-dev [recast]=librecast-dev [sdl2]=libsdl2-dev [sqlite3]=libsqlite3-dev
                     [imgui]=libimgui-dev [headers]="nlohmann-json3-dev libglm-dev libstb-dev libopenal-dev")
order=(headers bullet recast sdl2 sqlite3 imgui)
stage_of() {
  local v="" p
  for p in ${versions[$1]}; do v+=" $p=$(version_of "$p")"; done
  echo "$cache_root/$1-$( (emcc -dumpversion; echo "$flags$v"; declare -f "lib_$1" cmake_lib fetch) | sha1sum | cut -c1-12)"
}

build_one() {
  local name=$1
  stage=$(stage_of "$name")
  echo "building $name for the browser (once per version)"
  rm -rf "$stage" "$stage.work"
  work=$stage.work
  mkdir -p "$work"
  sdl2_stage=$(stage_of sdl2)
  "lib_$name" && rm -rf "$work" && touch "$stage/.done"
}

# ImGui needs SDL's headers; the others build side by side.
missing=()
for name in "${order[@]}"; do [[ -f $(stage_of "$name")/.done ]] || missing+=("$name"); done
if [[ ${#missing[@]} -gt 0 ]]; then
  apt=$(private_apt)
  $apt update >"$cache_root/apt-update.log" 2>&1 || { cat "$cache_root/apt-update.log" >&2; exit 1; }
  pids=()
  for name in "${missing[@]}"; do
    [[ $name == imgui ]] || { build_one "$name" & pids+=($!); }
  done
  for pid in "${pids[@]}"; do wait "$pid" || { echo "a library failed to build for the browser" >&2; exit 1; }; done
  [[ " ${missing[*]} " == *" imgui "* ]] && build_one imgui
fi

# One prefix of them all for the game's build.
libs=$cache_root/libs-$(for name in "${order[@]}"; do stage_of "$name"; done | sha1sum | cut -c1-12)
if [[ ! -d $libs ]]; then
  rm -rf "$libs.tmp"
  mkdir -p "$libs.tmp"
  for name in "${order[@]}"; do cp -r "$(stage_of "$name")"/. "$libs.tmp/"; done
  rm -f "$libs.tmp/.done"
  mv "$libs.tmp" "$libs"
fi

emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWC_WEB_LIBS="$libs" \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} "$@" >/dev/null
cmake --build "$build_dir" -- -j"$jobs"
