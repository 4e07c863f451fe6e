# Warnings for every target of the project: tessara_warnings(<target>).
function(tessara_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough
                                           -Wconversion -Wsign-conversion)
  if(TESSARA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
