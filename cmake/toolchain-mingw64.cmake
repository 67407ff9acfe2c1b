# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX thread model, which
# GoogleTest needs), linked statically so that the programs need no toolchain DLLs.
# Test programs run through Wine: CTest uses CMAKE_CROSSCOMPILING_EMULATOR by itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${PLENWICK_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Passed on to the try_compile projects CMake configures with this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PLENWICK_WINDOWS_PREFIX)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(PLENWICK_WINE NAMES wine wine64)
if(PLENWICK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PLENWICK_WINE})
endif()
