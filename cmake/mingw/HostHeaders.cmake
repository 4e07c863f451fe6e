# The headers of a header-only library installed for the build machine, made usable by the
# cross build: tessara_host_headers(<package> <target> <folder> <version>) links
# /usr/include/<folder> into a folder of the build tree that holds nothing else, reports the
# package found in <version> (or not found) as find_package expects, and defines the
# imported target <target> with that folder as its include directory. Adding /usr/include
# itself would put the build machine's C library headers before the toolchain's.
include(FindPackageHandleStandardArgs)

set(TESSARA_HOST_INCLUDE_DIR /usr/include CACHE PATH
    "Where the build machine's header-only libraries are installed")

macro(tessara_host_headers package target folder version)
  set(_stage "${CMAKE_BINARY_DIR}/host-headers")
  set(${package}_INCLUDE_DIR "${_stage}")
  set(${package}_VERSION "${version}")
  if(EXISTS "${TESSARA_HOST_INCLUDE_DIR}/${folder}")
    file(MAKE_DIRECTORY "${_stage}")
    if(NOT EXISTS "${_stage}/${folder}")
      file(CREATE_LINK "${TESSARA_HOST_INCLUDE_DIR}/${folder}" "${_stage}/${folder}" SYMBOLIC)
    endif()
  else()
    set(${package}_INCLUDE_DIR "${package}_INCLUDE_DIR-NOTFOUND")
  endif()
  find_package_handle_standard_args(${package} REQUIRED_VARS ${package}_INCLUDE_DIR
                                    VERSION_VAR ${package}_VERSION)
  if(${package}_FOUND AND NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_stage}")
  endif()
  unset(_stage)
endmacro()

# The first group of the regular expression `pattern` in the file `header`, or an empty
# string: tessara_header_match(<variable> <header> <pattern>).
function(tessara_header_match variable header pattern)
  set(match "")
  if(EXISTS "${header}")
    file(STRINGS "${header}" lines REGEX "${pattern}")
    if(lines MATCHES "${pattern}")
      set(match "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${variable} "${match}" PARENT_SCOPE)
endfunction()
