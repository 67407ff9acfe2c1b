# Warnings for the project's own targets (not for third-party headers).
function(plenwick_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(PLENWICK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC's flow analysis reports false "maybe uninitialized" warnings inside the
      # standard library once the sanitizers instrument the code.
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    if(PLENWICK_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
