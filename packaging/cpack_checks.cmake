# Read by cpack before it builds the .deb. Without dpkg-shlibdeps CPack would leave the package's
# library dependencies out and still succeed; without file(1) it stops with a puzzling message.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(_tool dpkg-shlibdeps file)
    find_program(_found_${_tool} ${_tool})
    if(NOT _found_${_tool})
      message(FATAL_ERROR "${_tool} is missing: install dpkg-dev and file (scripts/deps does), then run make package again")
    endif()
  endforeach()
endif()
