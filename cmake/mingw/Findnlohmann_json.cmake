# nlohmann-json (nlohmann-json3-dev) for the cross build to Windows; see HostHeaders.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)

set(_jsonVersion "")
foreach(_part MAJOR MINOR PATCH)
  tessara_header_match(_number "${TESSARA_HOST_INCLUDE_DIR}/nlohmann/detail/abi_macros.hpp"
                       "#define NLOHMANN_JSON_VERSION_${_part} ([0-9]+)")
  if(_number STREQUAL "")
    # Releases before 3.11 define the version in json.hpp.
    tessara_header_match(_number "${TESSARA_HOST_INCLUDE_DIR}/nlohmann/json.hpp"
                         "#define NLOHMANN_JSON_VERSION_${_part} ([0-9]+)")
  endif()
  list(APPEND _jsonVersion "${_number}")
endforeach()
list(JOIN _jsonVersion "." _jsonVersion)
tessara_host_headers(nlohmann_json nlohmann_json::nlohmann_json nlohmann "${_jsonVersion}")
unset(_jsonVersion)
unset(_number)
unset(_part)
