# Cross-building for 64-bit Windows on Debian with its MinGW-w64 toolchain
# (g++-mingw-w64-x86-64): cmake --preset windows.
#
# The compiler is the posix thread model variant, whose C++ library has std::thread and
# std::mutex (the win32 variant of GCC 12 has neither); the programs are linked statically,
# the C++ and winpthreads run-time libraries included, so that the one .exe needs no DLL that
# Windows does not bring.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TessaraMingwTriplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TessaraMingwTriplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TessaraMingwTriplet}-g++-posix)
set(CMAKE_RC_COMPILER ${TessaraMingwTriplet}-windres)

# Libraries and headers for Windows come from the toolchain's own tree, never from the build
# machine's /usr; programs run during the build are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${TessaraMingwTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# nlohmann-json and CLI11 are header-only: cmake/mingw has find modules that take their
# headers from the build machine's packages without the rest of /usr/include.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/mingw)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The Release program is stripped of its symbols: 1.8 MB instead of 4.2 MB.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Release is optimised with -O2, as Debian builds its packages: at -O3 GCC 12 warns falsely
# (-Wrestrict, GCC bug 105329) inside std::string's operator+, which -Werror turns into an error.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the Release build")

# Lets CMake run a built program (add_test, try_run) through Wine when it is installed.
find_program(TessaraWine NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TessaraWine)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TessaraWine})
endif()
