# Installing the game (cmake --install) and its Debian package (cpack -G DEB).
#   <prefix>/games/glimmo                         the executable
#   <prefix>/share/games/glimmo-deluxe/           word lists, frequencies, default records, effects, music
#   <prefix>/share/applications, metainfo, icons/hicolor, man/man6, doc/glimmo-deluxe
# The game never writes under the prefix: an installed game keeps each player's records in their own folder.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(dist ${CMAKE_SOURCE_DIR}/dist)
set(share_data ${GLIMMO_INSTALL_DATADIR}/data)

install(TARGETS glimmo RUNTIME DESTINATION ${GLIMMO_INSTALL_BINDIR})

# The records as shipped, never the build folder's played ones.
install(FILES ${CMAKE_SOURCE_DIR}/data/hiscores.dat ${CMAKE_SOURCE_DIR}/data/bestword.dat DESTINATION ${share_data})
# Every language built into the game folder: its word lists (the common ones and, where built, the wide
# ones) and letter frequencies, and the source spellings the review shows where they were built.
install(DIRECTORY ${GAME_DIR}/data/ DESTINATION ${share_data}
  FILES_MATCHING PATTERN "*.dic" PATTERN "*.more" PATTERN "frequency.dat" PATTERN "spellings.txt")
# Meanings go from WordNet alone, built again for the shipped lists: the game folder's own file may hold
# GCIDE's (GPL) meanings, which are built on the player's machine and never shipped.
install(CODE "
  file(GLOB meanings_folders LIST_DIRECTORIES true \"${GAME_DIR}/data/*\")
  foreach(folder \${meanings_folders})
    if(NOT EXISTS \"\${folder}/meanings.txt\")
      continue()
    endif()
    get_filename_component(language \"\${folder}\" NAME)
    string(RANDOM LENGTH 12 run)  # installs may run side by side
    set(shipped \"${CMAKE_BINARY_DIR}/shipped-meanings/\${run}/\${language}\")
    file(REMOVE_RECURSE \"\${shipped}\")
    file(GLOB lists \"\${folder}/[3-7].dic\")
    file(COPY \${lists} DESTINATION \"\${shipped}\")
    execute_process(COMMAND \"$<TARGET_FILE:glimmo-meanings>\" /usr/share/wordnet \"\${shipped}\"
      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE why)
    if(failed)
      message(FATAL_ERROR \"WordNet's meanings for \${folder} cannot be built: \${why}\")
    endif()
    file(INSTALL \"\${shipped}/meanings.txt\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${share_data}/\${language}\")
    file(REMOVE_RECURSE \"${CMAKE_BINARY_DIR}/shipped-meanings/\${run}\")
  endforeach()")
install(DIRECTORY ${GAME_DIR}/wavs ${GAME_DIR}/music DESTINATION ${GLIMMO_INSTALL_DATADIR})
install(CODE "
  if(NOT EXISTS \"${GAME_DIR}/data/english/7.dic\")
    message(FATAL_ERROR \"No English word lists in ${GAME_DIR}/data: build them first (scripts/languages.sh english ${GAME_DIR}/data)\")
  endif()")

# The menu entry names the installed executable by its full path: /usr/games is on a Debian player's PATH,
# another prefix need not be. Written at install time, when the prefix is known.
install(CODE "
  set(exec \"\${CMAKE_INSTALL_PREFIX}/${GLIMMO_INSTALL_BINDIR}/glimmo\")
  configure_file(\"${dist}/glimmo-deluxe.desktop.in\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/glimmo-deluxe.desktop\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/dist/glimmo-deluxe.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME glimmo-deluxe.png)
endforeach()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
# The metainfo and the man page carry the project's version; the changelog's latest entry must be it.
string(REGEX REPLACE "^([0-9]+)-([0-9]+)-[0-9]+$" "\\1;\\2" release_parts "${GLIMMO_RELEASE_DATE}")
list(GET release_parts 0 release_year)
list(GET release_parts 1 release_month)
set(month_names January February March April May June July August September October November December)
math(EXPR month_index "${release_month} - 1")
list(GET month_names ${month_index} release_month_name)
set(GLIMMO_MAN_DATE "${release_month_name} ${release_year}")
configure_file(${dist}/glimmo-deluxe.metainfo.xml ${CMAKE_BINARY_DIR}/dist/glimmo-deluxe.metainfo.xml @ONLY)
configure_file(${dist}/glimmo.6 ${CMAKE_BINARY_DIR}/dist/glimmo.6 @ONLY)
file(STRINGS ${dist}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^glimmo-deluxe \\(${PROJECT_VERSION}-[0-9]+\\)")
  message(FATAL_ERROR "dist/changelog's latest entry (${changelog_top}) is not version ${PROJECT_VERSION}: add one")
endif()
# Man page and changelog compressed as Debian wants them: best compression, no time stamp.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/glimmo.6.gz ${CMAKE_BINARY_DIR}/dist/changelog.Debian.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/dist/glimmo.6 > ${CMAKE_BINARY_DIR}/dist/glimmo.6.gz
  COMMAND gzip -9nc ${dist}/changelog > ${CMAKE_BINARY_DIR}/dist/changelog.Debian.gz
  DEPENDS ${CMAKE_BINARY_DIR}/dist/glimmo.6 ${dist}/changelog)
add_custom_target(dist_files ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/glimmo.6.gz ${CMAKE_BINARY_DIR}/dist/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/dist/glimmo.6.gz DESTINATION share/man/man6)
install(FILES ${dist}/copyright ${CMAKE_BINARY_DIR}/dist/changelog.Debian.gz DESTINATION share/doc/glimmo-deluxe)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmo-deluxe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Glimmo Deluxe maintainers <maintainers@glimmo-deluxe.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word game with letter dice against the clock")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Twenty-five letter dice fall on a five by five board, and there are 180
seconds to find words of three to seven letters by clicking chains of
neighbouring dice, alone or against one of five computer opponents. The
game keeps a high-score table, the best word ever found and the number of
games played for each player.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)  # a packaging revision: the changelog is changelog.Debian
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GLIMMO_SITE})
# The libraries' packages are computed from the executable; the fonts the game opens by path are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# LOOK IT UP and the site links open addresses through xdg-open; the game says so in the review without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# Only the game is packaged, not the generators of the build.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
