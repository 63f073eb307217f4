# The browser build: emscripten's own toolchain, plus the static libraries scripts/web builds from
# Debian's sources into INKFALL_WEB_SYSROOT. Used for those libraries and for the game itself.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(INKFALL_WEB_SYSROOT "$ENV{INKFALL_WEB_SYSROOT}" CACHE PATH "where scripts/web installs the web libraries")
if(INKFALL_WEB_SYSROOT)
  # Ahead of emscripten's own sysroot, whose SDL2 package would ask for its download-only port.
  list(PREPEND CMAKE_FIND_ROOT_PATH "${INKFALL_WEB_SYSROOT}")
  list(APPEND CMAKE_PREFIX_PATH "${INKFALL_WEB_SYSROOT}")
endif()

# C++ code throws (content errors, JSON); wasm catches only what was built to.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# Test discovery and ctest run the wasm test binary under node. Node 20's fetch would try to
# fetch the wasm file by path, so the loader must fall back to reading it.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)
