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

# Sanitizer builds: the UNO runtime's never-freed type caches are not the project's leaks.
# Only programs that can start the office in-process need this; elsewhere it does nothing.
function(plenwick_uno_leak_suppressions target)
  if(TARGET uno_leak_suppressions)
    target_link_libraries(${target} PRIVATE uno_leak_suppressions)
  endif()
endfunction()
