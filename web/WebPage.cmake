# The browser page: flingkeep.html (our own page, web/shell.html, beside the program),
# flingkeep.js, flingkeep.wasm and flingkeep.data (the content and the font, packed).
set(FLINGKEEP_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The game's font")
set_target_properties(flingkeep PROPERTIES SUFFIX ".js")
set_property(TARGET flingkeep APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/shell.js")
configure_file("${PROJECT_SOURCE_DIR}/web/shell.html" "${CMAKE_BINARY_DIR}/src/flingkeep.html" COPYONLY)
target_link_options(flingkeep PRIVATE
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/shell.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${FLINGKEEP_WEB_FONT}@${FLINGKEEP_WEB_FONT}"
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
