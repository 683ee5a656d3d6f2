# Writes a program's manual page, gzipped as Debian keeps them, from its own
# --help and --version output:
#   cmake -DHELP2MAN=... -DPROGRAM=... -DNAME="one line" -DOUTPUT=x.1.gz
#         [-DCOMMANDS=ON] -P ManPage.cmake
# With COMMANDS, each command that "PROGRAM --help" lists under "Commands:"
# gets a section of its own with its "PROGRAM COMMAND --help".
# The Qt programs answer --help before they open a window; the offscreen
# platform keeps a display out of it all the same.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
# Qt prints in the locale's encoding; the pages hold UTF-8. The pages are
# English: no language from the environment, and no language remembered in
# the builder's settings (an empty settings folder).
set(ENV{LC_ALL} C.UTF-8)
set(ENV{LANG} C.UTF-8)
unset(ENV{LANGUAGE})
unset(ENV{LC_MESSAGES})
set(ENV{XDG_CONFIG_HOME} ${OUTPUT}.no-settings)
get_filename_component(program_name ${PROGRAM} NAME)
set(include_file ${OUTPUT}.h2m)
# The package's other programs.
set(others stockwise vtres vtview)
list(REMOVE_ITEM others ${program_name})
list(TRANSFORM others APPEND " (1)")
list(TRANSFORM others PREPEND ".BR ")
list(JOIN others ",\n" see_also)
file(WRITE ${include_file} "[SEE ALSO]\n${see_also}\n")

if(COMMANDS)
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "\nCommands:\n(  [^\n]*\n)+" listed "${help}")
  string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" names "${listed}")
  set(sections "[COMMANDS]\n")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    execute_process(COMMAND ${PROGRAM} ${name} --help OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
    # As it is printed: no filling, backslashes and leading dots escaped.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(APPEND sections ".SS ${program_name} ${name}\n.nf\n${text}.fi\n")
  endforeach()
  file(APPEND ${include_file} "${sections}")
endif()

set(page ${OUTPUT}.page)
execute_process(
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --locale=C.UTF-8 --name=${NAME} --include=${include_file} --output=${page}
          ${PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nc ${page} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${page} ${include_file})
