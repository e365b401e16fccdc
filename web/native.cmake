# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition from the desktop build: an emscripten configuration of
# this same tree in web-build/, whose site/ folder the tests and
# `scripts/run --web` serve. It is configured once; its own build files then
# follow changes of the tree as any build folder's do.
find_program(KESTROVA_EMCMAKE emcmake REQUIRED)
set(KESTROVA_WEB_BUILD ${CMAKE_BINARY_DIR}/web-build)
set(KESTROVA_WEB_SITE ${KESTROVA_WEB_BUILD}/site)
add_custom_command(
  OUTPUT ${KESTROVA_WEB_BUILD}/build.ninja
  COMMAND ${KESTROVA_EMCMAKE} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${KESTROVA_WEB_BUILD}
          -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_WERROR=${KESTROVA_WERROR}
          -DKESTROVA_BUILD_GUI=OFF -DKESTROVA_BUILD_TESTS=OFF -DKESTROVA_BUILD_PYTHON=OFF
          -DKESTROVA_BUILD_BENCH=OFF
  COMMENT "Configuring the browser edition with emscripten"
  VERBATIM)
add_custom_target(
  web ALL
  COMMAND ${CMAKE_COMMAND} --build ${KESTROVA_WEB_BUILD}
  DEPENDS ${KESTROVA_WEB_BUILD}/build.ninja
  COMMENT "Building the browser edition with emscripten"
  USES_TERMINAL VERBATIM)
