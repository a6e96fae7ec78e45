# The web build's libraries: static wasm archives in LUMEN_WEB_PREFIX (scripts/web.sh builds them
# from Debian's sources) and the header-only ones copied there from the host's -dev packages.
# Each is given the target name the native build gets from find_package.
if(NOT LUMEN_WEB_PREFIX OR NOT EXISTS "${LUMEN_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "LUMEN_WEB_PREFIX must name the web libraries' prefix (scripts/web.sh deps builds it)")
endif()
set(_inc ${LUMEN_WEB_PREFIX}/include)
set(_lib ${LUMEN_WEB_PREFIX}/lib)

function(lumen_web_lib name)
  cmake_parse_arguments(A "" "" "LIBS;DEPS;DEFS;INCS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(l IN LISTS A_LIBS)
    if(NOT EXISTS ${_lib}/${l})
      message(FATAL_ERROR "web libraries: ${_lib}/${l} is missing")
    endif()
    list(APPEND files ${_lib}/${l})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_inc};${A_INCS}"
    INTERFACE_LINK_LIBRARIES "${files};${A_DEPS}"
    INTERFACE_COMPILE_DEFINITIONS "${A_DEFS}")
endfunction()

lumen_web_lib(ZLIB::ZLIB LIBS libz.a)
lumen_web_lib(PNG::PNG LIBS libpng16.a DEPS ZLIB::ZLIB)
lumen_web_lib(Freetype::Freetype LIBS libfreetype.a)
lumen_web_lib(SDL2::SDL2 LIBS libSDL2.a INCS ${_inc}/SDL2)
lumen_web_lib(SDL2_image::SDL2_image LIBS libSDL2_image.a DEPS SDL2::SDL2 PNG::PNG)
lumen_web_lib(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a DEPS SDL2::SDL2 Freetype::Freetype)
lumen_web_lib(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a DEPS SDL2::SDL2)
lumen_web_lib(box2d::box2d LIBS libbox2d.a)
lumen_web_lib(nlohmann_json::nlohmann_json)
# spdlog and fmt as headers only: Debian builds spdlog over an outside fmt.
lumen_web_lib(spdlog::spdlog DEFS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
lumen_web_lib(CLI11::CLI11)
# No librsvg in the browser (the art is rasterised at build time) and no threads.
add_library(PkgConfig::RSVG INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The game throws and catches (usage errors, missing instances): keep exception catching on.
# Routines hand over to each other by tail calls (symmetric transfer), which wasm has as a feature.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
