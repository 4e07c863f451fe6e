# CLI11 (libcli11-dev) for the cross build to Windows; see HostHeaders.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)

tessara_header_match(_cli11Version "${TESSARA_HOST_INCLUDE_DIR}/CLI/Version.hpp"
                     "#define CLI11_VERSION \"([0-9.]+)\"")
tessara_host_headers(CLI11 CLI11::CLI11 CLI "${_cli11Version}")
unset(_cli11Version)
