# The header-only libraries the game uses, for Emscripten. Their headers live in the host's
# /usr/include beside glibc's own, which must not reach emcc (its C library is musl's): a folder of
# links to just these takes their place. fmt is used header-only, so that no library built for the
# host is linked.

set(TOUCHLINE_THIRD_PARTY "${CMAKE_BINARY_DIR}/third-party")
file(MAKE_DIRECTORY "${TOUCHLINE_THIRD_PARTY}")
foreach(entry nlohmann fmt CLI stb tiny_gltf.h)
  if(NOT EXISTS "/usr/include/${entry}")
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/install-deps.sh")
  endif()
  if(NOT EXISTS "${TOUCHLINE_THIRD_PARTY}/${entry}")
    file(CREATE_LINK "/usr/include/${entry}" "${TOUCHLINE_THIRD_PARTY}/${entry}" SYMBOLIC)
  endif()
endforeach()

add_library(touchline_third_party INTERFACE)
target_include_directories(touchline_third_party SYSTEM INTERFACE "${TOUCHLINE_THIRD_PARTY}")
add_library(nlohmann_json::nlohmann_json ALIAS touchline_third_party)
add_library(CLI11::CLI11 ALIAS touchline_third_party)
add_library(touchline_fmt INTERFACE)
target_link_libraries(touchline_fmt INTERFACE touchline_third_party)
target_compile_definitions(touchline_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS touchline_fmt)
set(TOUCHLINE_STB_INCLUDE "${TOUCHLINE_THIRD_PARTY}/stb")
