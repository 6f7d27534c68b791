# The room server (brevalo-server) and what it shares with the game. It links the rules core and the bots and
# nothing of the window, the physics or the interface; the fair dice and the match record are a library of their
# own because brevalo --verify checks records with the same code.
find_package(OpenSSL REQUIRED)
add_library(brevalo_fairdice STATIC src/server/fair_dice.cpp src/server/match_record.cpp)
target_include_directories(brevalo_fairdice PUBLIC src)
target_link_libraries(brevalo_fairdice PUBLIC OpenSSL::Crypto nlohmann_json::nlohmann_json)
# brevalo --verify reads the records with the server's own code.
target_link_libraries(brevalo PRIVATE brevalo_fairdice)
# A play-only build leaves the server out (BREVALO_SERVER).
if(NOT BREVALO_SERVER)
  return()
endif()

find_package(Boost 1.74 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(QRCODEGEN REQUIRED IMPORTED_TARGET qrcodegencpp)

file(GLOB BREVALO_SERVER_SOURCES CONFIGURE_DEPENDS src/server/*.cpp)
list(REMOVE_ITEM BREVALO_SERVER_SOURCES ${CMAKE_SOURCE_DIR}/src/server/main.cpp
  ${CMAKE_SOURCE_DIR}/src/server/fair_dice.cpp ${CMAKE_SOURCE_DIR}/src/server/match_record.cpp)
add_library(brevalo_server_core STATIC ${BREVALO_SERVER_SOURCES} src/shell/version.cpp)
target_link_libraries(brevalo_server_core PUBLIC brevalo_fairdice brevalo_rules Boost::headers
  PkgConfig::QRCODEGEN Threads::Threads)
add_executable(brevalo-server src/server/main.cpp)
target_link_libraries(brevalo-server PRIVATE brevalo_server_core CLI11::CLI11)

# The room tests start the real server (and brevalo --verify) as their own processes.
file(GLOB BREVALO_ONLINE_TESTS CONFIGURE_DEPENDS tests/online/*.cpp)
if(BREVALO_TESTS AND BREVALO_ONLINE_TESTS)
  add_executable(brevalo_online_tests ${BREVALO_ONLINE_TESTS})
  target_include_directories(brevalo_online_tests PRIVATE tests)
  target_link_libraries(brevalo_online_tests PRIVATE brevalo_server_core GTest::gtest GTest::gtest_main)
  target_compile_definitions(brevalo_online_tests PRIVATE BREVALO_SERVER_PROGRAM="$<TARGET_FILE:brevalo-server>"
    BREVALO_GAME_PROGRAM="$<TARGET_FILE:brevalo>")
  add_dependencies(brevalo_online_tests brevalo-server brevalo)
  gtest_discover_tests(brevalo_online_tests DISCOVERY_TIMEOUT 60)
endif()

if(BREVALO_BENCH)
  # The load tool of many room clients on loopback (bench/online/load.cpp); it starts its own server.
  add_executable(bench_online bench/online/load.cpp)
  target_link_libraries(bench_online PRIVATE Boost::headers nlohmann_json::nlohmann_json Threads::Threads)
  target_compile_definitions(bench_online PRIVATE BREVALO_SERVER_PROGRAM="$<TARGET_FILE:brevalo-server>")
  add_dependencies(bench_online brevalo-server)
  # The memory of rooms alone, made and played in one process (bench/online/room_memory.cpp).
  add_executable(bench_room_memory bench/online/room_memory.cpp)
  target_link_libraries(bench_room_memory PRIVATE brevalo_server_core)
endif()

