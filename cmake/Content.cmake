# The content pack: the generator renders the art, synthesises the sounds and makes the videos
# into build/content and build/content-server (beside the build trees of the presets, where the
# app looks for them), then the check fails the build on a broken catalogue. Generated files are
# cached by a hash of their sources, so only what changed is made again; the pack does not
# depend on the build type, so the presets share it.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(NOCTURO_CONTENT_CACHE "" CACHE PATH
    "Cache of generated content files (empty: content-cache beside content/)")
set(NOCTURO_CONTENT_JOBS "" CACHE STRING
    "Generator jobs run side by side (empty: one per core, at most 4)")

get_filename_component(nocturo_content_root_default "${PROJECT_BINARY_DIR}/.." ABSOLUTE)
set(NOCTURO_CONTENT_ROOT "${nocturo_content_root_default}" CACHE PATH
    "Folder that receives content/ and content-server/ (the app looks beside its build tree)")
set(NOCTURO_CONTENT_DIR "${NOCTURO_CONTENT_ROOT}/content")
set(NOCTURO_CONTENT_SERVER_DIR "${NOCTURO_CONTENT_ROOT}/content-server")

file(GLOB_RECURSE nocturo_content_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
list(FILTER nocturo_content_sources EXCLUDE REGEX "/__pycache__/|\\.pyc$|/README\\.md$|/tools/test_")

set(nocturo_content_cache)
if(NOCTURO_CONTENT_CACHE)
  set(nocturo_content_cache --cache "${NOCTURO_CONTENT_CACHE}")
endif()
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
          --out "${NOCTURO_CONTENT_ROOT}" ${nocturo_content_cache} ${nocturo_content_jobs}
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
