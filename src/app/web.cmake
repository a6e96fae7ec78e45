# The browser build of lumenhaus: lumenhaus.html/.js/.wasm/.data at the top of the build folder.
# LUMEN_WEB_CONTENT is the staged content (scripts/web.sh: the native build's content with the
# art rasterised to PNG), LUMEN_WEB_FONTS a folder holding regular.ttf and bold.ttf.
set(LUMEN_WEB_CONTENT "" CACHE PATH "Content folder preloaded into the page")
set(LUMEN_WEB_FONTS "" CACHE PATH "Folder with the UI fonts regular.ttf and bold.ttf")
set(LUMEN_WEB_CONTENT_HASH "" CACHE FILEPATH "A file that changes whenever the staged content does")
if(NOT IS_DIRECTORY "${LUMEN_WEB_CONTENT}" OR NOT IS_DIRECTORY "${LUMEN_WEB_FONTS}")
  message(FATAL_ERROR "LUMEN_WEB_CONTENT and LUMEN_WEB_FONTS must name folders (scripts/web.sh stages them)")
endif()
if(NOT LUMEN_GAME_LAYERS)
  message(FATAL_ERROR "the web build links the game's folder libraries: keep LUMEN_GAME_LAYERS on")
endif()
set(web ${PROJECT_SOURCE_DIR}/web)
target_sources(lumenhaus PRIVATE web_app.cpp)
# Scene files name registered components no code calls: every object goes in, as the native
# build's shared libraries keep them.
foreach(part IN LISTS LUMEN_PLATFORM_MODULES)
  target_sources(lumenhaus PRIVATE $<TARGET_OBJECTS:${part}>)
endforeach()
foreach(folder IN LISTS LUMEN_GAME_FOLDERS)
  target_sources(lumenhaus PRIVATE $<TARGET_OBJECTS:lumen_game_${folder}>)
endforeach()
set_property(TARGET lumenhaus PROPERTY COMPILE_DEFINITIONS LUMEN_CONTENT_DIR="/content")
set_target_properties(lumenhaus PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(lumenhaus PRIVATE idbfs.js)
target_link_options(lumenhaus PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_FUNCTIONS=[_main,_lumen_web_frames,_lumen_web_script,_lumen_web_frame_count,_lumen_web_locate]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS,UTF8ToString]"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json"
  "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/pre.js"
  "SHELL:--preload-file ${LUMEN_WEB_CONTENT}@/content" "SHELL:--preload-file ${LUMEN_WEB_FONTS}@/fonts")
set_property(TARGET lumenhaus APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${web}/library_funcs.json
             ${LUMEN_WEB_CONTENT_HASH})
