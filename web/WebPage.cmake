# The browser page. The linker writes flingkeep.js, flingkeep.wasm and flingkeep.data (the
# content and the font, packed) into the build directory; web/stage.py then lays them out
# in build/web/site with versioned names, the page (web/shell.html), the manifest, the
# service worker and the icons, each beside its .br and .gz (web/serve.sh serves them).
#
# What is packed is made smaller first (web/pack_content.py): the sounds as IMA ADPCM,
# the font cut down to the characters the game shows.
set(FLINGKEEP_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The game's font")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_packed "${CMAKE_BINARY_DIR}/packed")
file(GLOB_RECURSE _contentFiles CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
file(GLOB_RECURSE _programSources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h")
add_custom_command(
  OUTPUT "${_packed}/stamp"
  COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/web/pack_content.py" "${PROJECT_SOURCE_DIR}/content"
          "${FLINGKEEP_WEB_FONT}" "${_packed}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_packed}/stamp"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/pack_content.py" "${FLINGKEEP_WEB_FONT}" ${_contentFiles} ${_programSources}
  COMMENT "Packing the content and the font for the browser"
  VERBATIM)
add_custom_target(web_content DEPENDS "${_packed}/stamp")
add_dependencies(flingkeep web_content)

set_target_properties(flingkeep PROPERTIES SUFFIX ".js")
set_property(TARGET flingkeep APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/shell.js" "${_packed}/stamp")
target_link_options(flingkeep PRIVATE
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/shell.js"
  "SHELL:--preload-file ${_packed}/content@/content"
  "SHELL:--preload-file ${_packed}/font.ttf@${FLINGKEEP_WEB_FONT}"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s TOTAL_STACK=5242880"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s EXIT_RUNTIME=0"
  # SDL's browser audio calls these helpers of emscripten's JavaScript library.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall','UTF8ToString']"
  -lidbfs.js)

set(_site "${CMAKE_BINARY_DIR}/site")
add_custom_command(
  OUTPUT "${_site}/stamp"
  COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/web/stage.py" "$<TARGET_FILE_DIR:flingkeep>"
          "${PROJECT_SOURCE_DIR}/web" "${_site}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_site}/stamp"
  DEPENDS "$<TARGET_FILE:flingkeep>" "${PROJECT_SOURCE_DIR}/web/shell.html" "${PROJECT_SOURCE_DIR}/web/sw.js"
          "${PROJECT_SOURCE_DIR}/web/manifest.webmanifest" "${PROJECT_SOURCE_DIR}/web/stage.py"
          "${PROJECT_SOURCE_DIR}/web/icons.py"
  COMMENT "Laying out the site in ${_site}"
  VERBATIM)
add_custom_target(web_site ALL DEPENDS "${_site}/stamp")
