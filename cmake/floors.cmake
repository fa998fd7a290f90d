# The floors of floors.txt as libraries. zeko_floors() reads the file and
# makes, for each floor, the library zeko_<floor> of its folders' sources,
# linked with the floors it stands on, and the include folder that shows its
# sources just the headers they may include: those of its own folders and of
# every floor under it, the platform's internal headers only to the
# platform's floors. A floor without folders is an interface library that
# gathers the floors it stands on.
#
# Where the platform's libraries can be linked with -z defs (not under the
# sanitizers, whose runtime the libraries leave undefined), each floor is
# also linked once into a shared library of its own with only the floors
# under it: a call that goes up leaves a symbol undefined there and fails
# the build.

# Reads floors.txt into ZEKO_FLOORS (the names, bottom first) and, for each
# floor, ZEKO_FLOOR_<name>_FOLDERS and ZEKO_FLOOR_<name>_BELOW.
function(zeko_read_floors file)
  file(STRINGS ${file} lines)
  set(floors)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    string(REPLACE "|" ";" fields "${line}")
    list(LENGTH fields fieldCount)
    if(NOT fieldCount EQUAL 3)
      message(FATAL_ERROR "${file}: a floor is \"name | folders | stands on\": ${line}")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 folders)
    list(GET fields 2 below)
    string(STRIP "${name}" name)
    separate_arguments(folders UNIX_COMMAND "${folders}")
    separate_arguments(below UNIX_COMMAND "${below}")
    foreach(floor IN LISTS below)
      if(NOT floor IN_LIST floors)
        message(FATAL_ERROR "${file}: floor ${name} stands on ${floor}, which is not under it")
      endif()
    endforeach()
    list(APPEND floors ${name})
    set(ZEKO_FLOOR_${name}_FOLDERS ${folders} PARENT_SCOPE)
    set(ZEKO_FLOOR_${name}_BELOW ${below} PARENT_SCOPE)
    set(ZEKO_FLOOR_${name}_FOLDERS ${folders})
    set(ZEKO_FLOOR_${name}_BELOW ${below})
  endforeach()
  set(ZEKO_FLOORS ${floors} PARENT_SCOPE)
endfunction()

# Every floor under `floor`, nearest first, each once, in `result`.
function(zeko_floors_under floor result)
  set(under)
  set(pending ${ZEKO_FLOOR_${floor}_BELOW})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST under)
      list(APPEND under ${next})
      list(APPEND pending ${ZEKO_FLOOR_${next}_BELOW})
    endif()
  endwhile()
  set(${result} ${under} PARENT_SCOPE)
endfunction()

function(zeko_in_platform floor result)
  set(inPlatform FALSE)
  foreach(folder IN LISTS ZEKO_FLOOR_${floor}_FOLDERS)
    if(folder MATCHES "^platform/")
      set(inPlatform TRUE)
    endif()
  endforeach()
  set(${result} ${inPlatform} PARENT_SCOPE)
endfunction()

# The headers of `floor`'s folders, as paths from the source folder; without
# the platform's internal headers unless `withInternal`.
function(zeko_floor_headers floor withInternal result)
  set(headers)
  foreach(folder IN LISTS ZEKO_FLOOR_${floor}_FOLDERS)
    if(folder MATCHES "\\.h$")
      list(APPEND headers ${folder})
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
      list(APPEND headers ${found})
    endif()
  endforeach()
  if(NOT withInternal)
    list(FILTER headers EXCLUDE REGEX "/internal/")
  endif()
  set(${result} ${headers} PARENT_SCOPE)
endfunction()

# The sources of `floor`'s folders, each folder's own (a folder of a floor
# of its own, such as platform/tools, is not part of it).
function(zeko_floor_sources floor result)
  set(sources)
  foreach(folder IN LISTS ZEKO_FLOOR_${floor}_FOLDERS)
    if(NOT folder MATCHES "\\.h$")
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
      list(APPEND sources ${found})
    endif()
  endforeach()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Makes the include folder of `floor` in `result`: links to every header
# its sources may include, at their paths from the source folder.
function(zeko_floor_include_folder floor result)
  set(folder ${CMAKE_BINARY_DIR}/floors/${floor})
  file(REMOVE_RECURSE ${folder})
  zeko_in_platform(${floor} inPlatform)
  zeko_floors_under(${floor} under)
  set(visible)
  zeko_floor_headers(${floor} TRUE own)
  list(APPEND visible ${own})
  foreach(other IN LISTS under)
    zeko_floor_headers(${other} ${inPlatform} headers)
    list(APPEND visible ${headers})
  endforeach()
  foreach(header IN LISTS visible)
    get_filename_component(parent ${folder}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${folder}/${header} SYMBOLIC)
  endforeach()
  set(${result} ${folder} PARENT_SCOPE)
endfunction()

# Makes every floor's library. `excluded` is a regular expression of sources
# that are no library's (the programs' main files).
function(zeko_floors file excluded)
  zeko_read_floors(${file})
  set(ZEKO_FLOORS ${ZEKO_FLOORS} PARENT_SCOPE)
  set(linkChecks FALSE)
  if(CMAKE_POSITION_INDEPENDENT_CODE AND NOT ZEKO_SANITIZE AND NOT ZEKO_FUZZ AND NOT ZEKO_TSAN)
    set(linkChecks TRUE)
    file(WRITE ${CMAKE_BINARY_DIR}/floors/link_check.cpp "// Empty: the floor's own objects make the library.\n")
  endif()
  foreach(floor IN LISTS ZEKO_FLOORS)
    set(below)
    foreach(other IN LISTS ZEKO_FLOOR_${floor}_BELOW)
      list(APPEND below zeko_${other})
    endforeach()
    zeko_floor_sources(${floor} sources)
    list(FILTER sources EXCLUDE REGEX "${excluded}")
    if(NOT sources)
      add_library(zeko_${floor} INTERFACE)
      target_link_libraries(zeko_${floor} INTERFACE ${below})
      continue()
    endif()
    zeko_floor_include_folder(${floor} includeFolder)
    add_library(zeko_${floor} STATIC ${sources})
    target_include_directories(zeko_${floor} PRIVATE ${includeFolder})
    target_link_libraries(zeko_${floor} PUBLIC ${below})
    set_target_properties(zeko_${floor} PROPERTIES ZEKO_INCLUDE_FOLDER ${includeFolder})
    if(linkChecks)
      add_library(zeko_${floor}_link_check SHARED ${CMAKE_BINARY_DIR}/floors/link_check.cpp)
      target_link_libraries(zeko_${floor}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zeko_${floor}>")
      target_link_options(zeko_${floor}_link_check PRIVATE -Wl,-z,defs)
    endif()
  endforeach()
endfunction()

# Gives a program's target the include folder of the floor it stands on.
function(zeko_use_floor target floor)
  get_target_property(includeFolder zeko_${floor} ZEKO_INCLUDE_FOLDER)
  target_include_directories(${target} PRIVATE ${includeFolder})
  target_link_libraries(${target} PRIVATE zeko_${floor})
endfunction()
