# Every third-party library comes from a Debian package (see scripts/setup).
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Bullet REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# Recast/Detour ships plain libraries and headers without a CMake package.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(recastnav INTERFACE)
target_include_directories(recastnav SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnav INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

add_library(bullet_collision INTERFACE)
target_include_directories(bullet_collision SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_collision INTERFACE BulletCollision LinearMath)

if(GAME_BUILD_WINDOW)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2 fontconfig)
  find_package(OpenGL REQUIRED)
  find_package(PNG REQUIRED)
endif()

if(GAME_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GAME_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
