# Copies the shipped data files into the game folder, never over a file already there: the records and
# settings in the game folder are the player's.
file(GLOB_RECURSE shipped RELATIVE ${SRC} ${SRC}/*)
foreach(f ${shipped})
  if(f MATCHES "\\.dic$")
    continue()
  endif()
  if(NOT EXISTS ${DST}/${f})
    get_filename_component(dir ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY ${SRC}/${f} DESTINATION ${dir})
  endif()
endforeach()
