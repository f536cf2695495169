# The browser build (Emscripten, the `web` preset): the platform layer on WebGL 2, the page's
# input events and Emscripten's OpenAL; the game for the page; and the same game run under node
# for the tests that compare it with the desktop program.
#
# The site goes into a folder of its own, site/ in the build folder, which a static web server
# serves as it is and which holds only what a browser loads: index.html, touchline.js,
# touchline.wasm, touchline.data (the data files and fonts), the web app manifest, its icons, the
# service worker and build.json (the files the page loads, with their sizes and a version). The
# build's own files, the libraries and the programs for node stay out of it.
set(TOUCHLINE_SITE ${CMAKE_BINARY_DIR}/site)

if(NOT DEFINED ENV{NODE_PATH})
  # The optimising link runs Emscripten's JavaScript tools, which need Debian's node modules.
  message(WARNING "NODE_PATH is not set: the link may not find acorn (configure with the web preset)")
endif()

touchline_layer_root(platform platform)
touchline_layer_sources(TOUCHLINE_PLATFORM_SOURCES platform)
# No SDL window and no EGL here: the page's canvas is the window.
list(FILTER TOUCHLINE_PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/(window/|gl/OffscreenContext)")
add_library(touchline_platform STATIC ${TOUCHLINE_PLATFORM_SOURCES})
target_include_directories(touchline_platform PUBLIC ${platform_INCLUDE_ROOT})
target_link_libraries(touchline_platform PUBLIC touchline_host)
target_link_options(touchline_platform INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal)

set(TOUCHLINE_FONTS
    /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf
    /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf
    /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf)

# The page's game. No threads, so that any static server can serve it (no cross-origin isolation).
file(GLOB TOUCHLINE_WEB_SOURCES CONFIGURE_DEPENDS apps/web/*.cpp)
add_executable(touchline_web ${TOUCHLINE_WEB_SOURCES} apps/touchline/Screen.cpp)
target_include_directories(touchline_web PRIVATE apps/touchline)
target_link_libraries(touchline_web PRIVATE touchline_platform touchline_game touchline_net_web)
set_target_properties(touchline_web PROPERTIES OUTPUT_NAME touchline SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TOUCHLINE_SITE})
set(TOUCHLINE_WEB_LINK
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXPORTED_FUNCTIONS=_main,_touchline_state,_touchline_where,_touchline_match_under_way
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
    -lidbfs.js
    # The data package LZ4-compressed, each file read out of it as it is opened: the phone
    # downloads about half the bytes for a few milliseconds more at start.
    -sLZ4=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/apps/web/page/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/data/models/README.md")
foreach(font ${TOUCHLINE_FONTS})
  # At the paths data/screen.json names.
  list(APPEND TOUCHLINE_WEB_LINK "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(touchline_web PRIVATE ${TOUCHLINE_WEB_LINK})
set_property(TARGET touchline_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/apps/web/page/pre.js)
# The data package is made at the link: a changed data file links the page again.
file(GLOB_RECURSE TOUCHLINE_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET touchline_web APPEND PROPERTY LINK_DEPENDS ${TOUCHLINE_WEB_DATA})

# The same game under node, reading and writing real files: `touchline-node.js match --seed N`
# and `play --script FILE` print what the desktop program's commands of those names print.
add_executable(touchline_node
    apps/web/node/NodeMain.cpp apps/web/node/NodeOnline.cpp apps/touchline/RoomReplay.cpp
    apps/touchline/Fail.cpp apps/touchline/MatchCommand.cpp apps/touchline/PlayCommand.cpp
    apps/touchline/Options.cpp apps/touchline/TerminalView.cpp apps/touchline/PitchView.cpp apps/touchline/Trace.cpp)
target_include_directories(touchline_node PRIVATE apps/touchline)
target_link_libraries(touchline_node PRIVATE touchline_platform touchline_game CLI11::CLI11)
set_target_properties(touchline_node PROPERTIES OUTPUT_NAME touchline-node SUFFIX ".js")
set(TOUCHLINE_NODE_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1)
target_link_options(touchline_node PRIVATE ${TOUCHLINE_NODE_LINK})

# The program's icon tool, under node, paints the home screen's icons.
add_executable(touchline_icon tools/icon/Icon.cpp)
target_link_libraries(touchline_icon PRIVATE touchline_platform touchline_game)
set_target_properties(touchline_icon PROPERTIES OUTPUT_NAME touchline-icon SUFFIX ".js")
target_link_options(touchline_icon PRIVATE ${TOUCHLINE_NODE_LINK})

# The page around the game, and its icons.
set(TOUCHLINE_PAGE_FILES index.html manifest.webmanifest)
set(TOUCHLINE_PAGE_OUTPUTS)
foreach(file ${TOUCHLINE_PAGE_FILES})
  add_custom_command(OUTPUT ${TOUCHLINE_SITE}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/apps/web/page/${file} ${TOUCHLINE_SITE}/${file}
                     DEPENDS ${CMAKE_SOURCE_DIR}/apps/web/page/${file})
  list(APPEND TOUCHLINE_PAGE_OUTPUTS ${TOUCHLINE_SITE}/${file})
endforeach()
set(TOUCHLINE_ICONS)
foreach(size 192 512)
  add_custom_command(OUTPUT ${TOUCHLINE_SITE}/icon-${size}.png
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${TOUCHLINE_SITE}
                     COMMAND node --no-experimental-fetch $<TARGET_FILE:touchline_icon> ${TOUCHLINE_SITE}/icon-${size}.png ${size}
                     DEPENDS touchline_icon ${CMAKE_SOURCE_DIR}/data/resources.json)
  list(APPEND TOUCHLINE_ICONS ${TOUCHLINE_SITE}/icon-${size}.png)
endforeach()
add_custom_target(touchline_page ALL DEPENDS ${TOUCHLINE_PAGE_OUTPUTS} ${TOUCHLINE_ICONS})

# Last, from what was built: build.json (the files the page loads and their sizes, for its
# progress bar) and the service worker, which caches exactly those files under a version that
# changes with any of them (so that a browser sees a new worker after every change).
add_custom_target(touchline_build_info ALL
                  COMMAND ${CMAKE_COMMAND} -DDIR=${TOUCHLINE_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/apps/web/page/sw.js
                          -P ${CMAKE_SOURCE_DIR}/cmake/WebBuildInfo.cmake
                  BYPRODUCTS ${TOUCHLINE_SITE}/build.json ${TOUCHLINE_SITE}/sw.js)
add_dependencies(touchline_build_info touchline_web touchline_page)
