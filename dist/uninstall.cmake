# The uninstall target: removes every file that the last install put in
# place (install_manifest.txt of the build folder) and the program's own
# folders (named zeko) once empty, and updates the desktop's caches of their
# folders as an install does (not under DESTDIR). Then, by the note of what
# the prefix held before the first install (prefix_state.cmake), removes
# the cache files and the folders that were not there: the shared folders
# (bin, share/applications and the like) stay only where they were.
#   cmake -DMANIFEST=... -DNOTE=... -P uninstall.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/desktop_caches.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/prefix_state.cmake)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing to uninstall: no ${MANIFEST}")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  file(GLOB entries "${folder}/*" "${folder}/.*")
  if(name STREQUAL "zeko" AND IS_DIRECTORY "${folder}" AND NOT entries)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
if("$ENV{DESTDIR}" STREQUAL "")
  update_desktop_caches(${files})
endif()
restore_prefix_state("${NOTE}")
