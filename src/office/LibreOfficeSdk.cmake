# Finds the LibreOffice SDK and makes the target libreoffice_uno: the core UNO headers, the
# C++ headers of the office API (generated from the type libraries by cppumaker at build
# time) and the UNO runtime libraries. Sets PLENWICK_HAVE_LIBREOFFICE.
set(LIBREOFFICE_ROOT /usr/lib/libreoffice CACHE PATH "LibreOffice installation folder")
set(LIBREOFFICE_PROGRAM_DIR ${LIBREOFFICE_ROOT}/program)
find_path(LIBREOFFICE_INCLUDE_DIR cppuhelper/bootstrap.hxx
  PATHS /usr/include/libreoffice ${LIBREOFFICE_ROOT}/sdk/include NO_DEFAULT_PATH)
find_program(LIBREOFFICE_CPPUMAKER cppumaker PATHS ${LIBREOFFICE_ROOT}/sdk/bin NO_DEFAULT_PATH)

set(_uno_libs uno_cppu uno_cppuhelpergcc3 uno_sal uno_salhelpergcc3)
set(_uno_paths)
set(_missing)
foreach(lib ${_uno_libs})
  find_library(LIBREOFFICE_${lib} ${lib} PATHS ${LIBREOFFICE_ROOT}/sdk/lib NO_DEFAULT_PATH)
  if(LIBREOFFICE_${lib})
    list(APPEND _uno_paths ${LIBREOFFICE_${lib}})
  else()
    list(APPEND _missing ${lib})
  endif()
endforeach()
set(_types ${LIBREOFFICE_PROGRAM_DIR}/types.rdb ${LIBREOFFICE_PROGRAM_DIR}/types/offapi.rdb)

set(PLENWICK_HAVE_LIBREOFFICE OFF)
if(LIBREOFFICE_INCLUDE_DIR AND LIBREOFFICE_CPPUMAKER AND NOT _missing
   AND EXISTS ${LIBREOFFICE_PROGRAM_DIR}/types.rdb AND EXISTS ${LIBREOFFICE_PROGRAM_DIR}/types/offapi.rdb)
  set(PLENWICK_HAVE_LIBREOFFICE ON)
  message(STATUS "LibreOffice SDK found: the LibreOffice provider is built")
else()
  message(STATUS "LibreOffice SDK not found (install libreoffice-dev): the LibreOffice provider "
                 "is not built and its tests are skipped")
  return()
endif()

set(_generated ${CMAKE_CURRENT_BINARY_DIR}/uno-api)
set(_stamp ${_generated}/.stamp)
add_custom_command(
  OUTPUT ${_stamp}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${_generated}/com
  COMMAND ${LIBREOFFICE_CPPUMAKER} -Gc -O${_generated} ${_types}
  COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
  DEPENDS ${_types}
  COMMENT "Generating the C++ headers of the LibreOffice API"
  VERBATIM)
add_custom_target(libreoffice_uno_headers DEPENDS ${_stamp})
file(MAKE_DIRECTORY ${_generated})

add_library(libreoffice_uno INTERFACE)
add_dependencies(libreoffice_uno libreoffice_uno_headers)
# System headers: their own warnings are not this project's.
target_include_directories(libreoffice_uno SYSTEM INTERFACE ${_generated} ${LIBREOFFICE_INCLUDE_DIR})
target_compile_definitions(libreoffice_uno INTERFACE LINUX UNX CPPU_ENV=gcc3
  LIBREOFFICE_PROGRAM_DIR="${LIBREOFFICE_PROGRAM_DIR}")
target_link_libraries(libreoffice_uno INTERFACE ${_uno_paths})
