# The content pack: the generator renders the art, synthesises the sounds and makes the videos
# into ${PROJECT_BINARY_DIR}/content and ${PROJECT_BINARY_DIR}/content-server, then the check
# fails the build on a broken catalogue. Generated files are cached by a hash of their sources,
# in a cache shared by the build presets, so only what changed is made again.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(NOCTURO_CONTENT_CACHE "${PROJECT_SOURCE_DIR}/build/content-cache" CACHE PATH
    "Cache of generated content files, shared by the build trees")
set(NOCTURO_CONTENT_JOBS "" CACHE STRING
    "Generator jobs run side by side (empty: one per core, at most 4)")

set(NOCTURO_CONTENT_DIR "${PROJECT_BINARY_DIR}/content")
set(NOCTURO_CONTENT_SERVER_DIR "${PROJECT_BINARY_DIR}/content-server")

file(GLOB_RECURSE nocturo_content_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
list(FILTER nocturo_content_sources EXCLUDE REGEX "/__pycache__/|\\.pyc$|/README\\.md$|/tools/test_")

set(nocturo_content_jobs)
if(NOCTURO_CONTENT_JOBS)
  set(nocturo_content_jobs --jobs ${NOCTURO_CONTENT_JOBS})
endif()

# The output is touched only after the check passed, so a broken pack is checked again by the
# next build instead of counting as done.
set(nocturo_content_checked "${PROJECT_BINARY_DIR}/content.checked")
add_custom_command(
  OUTPUT "${nocturo_content_checked}"
  COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/content/tools/build_content.py"
          --out "${PROJECT_BINARY_DIR}" --cache "${NOCTURO_CONTENT_CACHE}" ${nocturo_content_jobs}
  COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/content/tools/check_content.py"
          --content "${NOCTURO_CONTENT_DIR}" --server "${NOCTURO_CONTENT_SERVER_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${nocturo_content_checked}"
  DEPENDS ${nocturo_content_sources}
  COMMENT "Building the content pack"
  USES_TERMINAL
  VERBATIM)
add_custom_target(content ALL DEPENDS "${nocturo_content_checked}")

# Linking nocturo_content gives a target the folders of the built pack (for the app's defaults
# and for tests that read the real catalogues) and builds the pack before it.
add_library(nocturo_content INTERFACE)
target_compile_definitions(nocturo_content INTERFACE
  NOCTURO_CONTENT_DIR="${NOCTURO_CONTENT_DIR}"
  NOCTURO_CONTENT_SERVER_DIR="${NOCTURO_CONTENT_SERVER_DIR}")
add_dependencies(nocturo_content content)

# The app is defined later (src/app); it must not build without its content.
function(nocturo_content_link_app)
  foreach(app nocturo)
    if(TARGET ${app})
      add_dependencies(${app} content)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL nocturo_content_link_app)
