# The help document in its two forms, both made from Orvanehelp/OrvaneHelp.txt:
# the RTF for a word processor and the HTML that Orvane's help window shows,
# with the pictures beside it. Laid out in the build tree's Orvanehelp folder
# as in a start-up directory's.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(help_name OrvaneMenu1p0beta)
set(help_source ${CMAKE_SOURCE_DIR}/Orvanehelp)
set(help_out ${CMAKE_BINARY_DIR}/Orvanehelp)
file(GLOB help_pictures CONFIGURE_DEPENDS RELATIVE ${help_source} images/*.png)
set(help_outputs ${help_out}/${help_name}.doc ${help_out}/${help_name}.html)
set(help_inputs ${help_source}/OrvaneHelp.txt ${CMAKE_SOURCE_DIR}/tools/make-help.py)
foreach(picture ${help_pictures})
  list(APPEND help_outputs ${help_out}/${picture})
  list(APPEND help_inputs ${help_source}/${picture})
endforeach()

add_custom_command(OUTPUT ${help_outputs}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${help_out}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make-help.py
    ${help_source}/OrvaneHelp.txt ${help_out} ${help_name}
  DEPENDS ${help_inputs}
  COMMENT "Making the help document"
  VERBATIM)
add_custom_target(orvane_help ALL DEPENDS ${help_outputs})
