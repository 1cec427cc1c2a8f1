# The libraries of the browser build: static WebAssembly builds of the Debian source
# packages that web/deps.sh puts under FLINGKEEP_WEB_PREFIX, as the targets the desktop
# build gets from find_package.
set(FLINGKEEP_WEB_PREFIX "$ENV{HOME}/.cache/flingkeep-web/prefix" CACHE PATH "Prefix of the WebAssembly libraries")
set(_web "${FLINGKEEP_WEB_PREFIX}")

function(fk_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_libs)
  foreach(_lib IN LISTS ARG_LIBS)
    set(_file "${_web}/lib/lib${_lib}.a")
    if(NOT EXISTS "${_file}")
      message(FATAL_ERROR "${_file} is missing: run web/deps.sh first")
    endif()
    list(APPEND _libs "${_file}")
  endforeach()
  set(_includes)
  foreach(_dir IN LISTS ARG_INCLUDES)
    list(APPEND _includes "${_web}/${_dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${_libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${_includes}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

fk_web_library(box2d::box2d LIBS box2d INCLUDES include)
fk_web_library(fk_bullet LIBS BulletDynamics BulletCollision LinearMath INCLUDES include/bullet include)
set(BULLET_LIBRARIES fk_bullet)
set(BULLET_INCLUDE_DIRS "${_web}/include/bullet")
fk_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES include/SDL2 include)
fk_web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype INCLUDES include/SDL2)
fk_web_library(SDL2_image::SDL2_image LIBS SDL2_image png16 z INCLUDES include/SDL2)
fk_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES include)
fk_web_library(nlohmann_json::nlohmann_json INCLUDES include)
fk_web_library(spdlog::spdlog INCLUDES include DEFINES "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
fk_web_library(CLI11::CLI11 INCLUDES include)

# The compiler's C++ library lacks <coroutine>; web/include gives it from <experimental/coroutine>.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/include")
# The game reports content errors through exceptions.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
