# The desktop's caches of the folders that hold the given installed files:
# the MIME database (update-mime-database), the desktop entries' MIME cache
# (update-desktop-database) and the icon theme's cache
# (gtk-update-icon-cache), updated as the Debian package's triggers update
# them. A tool that is not there is passed over quietly; a tool that fails
# is noted and the install goes on.
function(update_desktop_caches)
  set(mimeFolders)
  set(desktopFolders)
  set(iconFolders)
  foreach(file IN LISTS ARGN)
    if(file MATCHES "^(.*/mime)/packages/[^/]+\\.xml$")
      list(APPEND mimeFolders ${CMAKE_MATCH_1})
    elseif(file MATCHES "^(.*/applications)/[^/]+\\.desktop$")
      list(APPEND desktopFolders ${CMAKE_MATCH_1})
    elseif(file MATCHES "^(.*/icons/hicolor)/")
      list(APPEND iconFolders ${CMAKE_MATCH_1})
    endif()
  endforeach()
  run_cache_tool("${mimeFolders}" update-mime-database)
  run_cache_tool("${desktopFolders}" update-desktop-database -q)
  # The icon theme's own index lies under /usr only; -t does without it.
  run_cache_tool("${iconFolders}" gtk-update-icon-cache -q -t -f)
endfunction()

# Runs `tool options... folder` on each of the folders, once each.
function(run_cache_tool folders tool)
  find_program(toolPath ${tool} NO_CACHE)
  if(NOT toolPath)
    return()
  endif()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder})
      execute_process(COMMAND ${toolPath} ${ARGN} ${folder} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
      if(NOT result EQUAL 0)
        message(STATUS "${tool} ${folder}: failed (${result}); the cache stays as it was")
      endif()
    endif()
  endforeach()
endfunction()
