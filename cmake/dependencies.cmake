# The system's packages, as the targets Threads::Threads, quarvel_asio and quarvel_json.

find_package(Threads REQUIRED)

find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(quarvel_asio INTERFACE)
target_include_directories(quarvel_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(quarvel_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)

find_package(jsoncpp CONFIG REQUIRED)
add_library(quarvel_json INTERFACE)
target_link_libraries(quarvel_json INTERFACE JsonCpp::JsonCpp)
