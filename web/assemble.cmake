# Assembles the static site: cmake -DSITE= -DDIST= -DMODULE_JS= -DFONTS= -DICON= -P assemble.cmake
# The work is web/tools/build-site.mjs (content-hashed names, font subsets, icons, the
# compressed copies, the service worker's file list); Node comes with emscripten.
find_program(NODE NAMES node nodejs REQUIRED)
execute_process(
  COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/tools/build-site.mjs
    --site ${SITE} --out ${DIST} --module ${MODULE_JS} --fonts ${FONTS} --icon ${ICON}
    --layouts ${CMAKE_CURRENT_LIST_DIR}/../assets/layouts
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "assembling the web site failed")
endif()
