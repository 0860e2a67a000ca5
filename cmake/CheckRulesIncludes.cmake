# Fails when a file of the rules includes a header of the window, the platform, the screen or a library
# of the platform: the rules must build and be tested without any of them.
# Usage: cmake -DRULES_DIR=src/rules -P CheckRulesIncludes.cmake
file(GLOB files ${RULES_DIR}/*.h ${RULES_DIR}/*.cpp)
if(NOT files)
  message(FATAL_ERROR "no rules files found in ${RULES_DIR}")
endif()
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "[\"<](app|platform|screen|game|records|audio|net)/"
       OR line MATCHES "[\"<](SDL|SDL2/|curl/|gumbo|X11/)")
      string(APPEND bad "\n  ${f}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "the rules include headers of the window or the platform:${bad}")
endif()
