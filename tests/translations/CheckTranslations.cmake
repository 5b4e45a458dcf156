# Fails when lupdate over the sources would leave an entry of a shipped .ts
# file unfinished, obsolete or vanished: every text of the program must be
# translated, and no translation may outlive its text. Runs lupdate on
# copies in a temporary folder; the source tree is never changed.
#
# PLURALS_TS is the English file of plural forms only (lupdate -pluralonly):
# every text with %n must have its English forms there.
#
#   cmake -DLUPDATE=... -DSOURCE_DIR=... -DWORK_DIR=... -DTS_FILES="a.ts|b.ts" -DPLURALS_TS=en.ts -P CheckTranslations.cmake
foreach(_var LUPDATE SOURCE_DIR WORK_DIR TS_FILES PLURALS_TS)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "CheckTranslations.cmake needs -D${_var}=")
  endif()
endforeach()
string(REPLACE "|" ";" TS_FILES "${TS_FILES}")

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(_failed "")
foreach(_ts IN LISTS TS_FILES PLURALS_TS)
  get_filename_component(_name ${_ts} NAME)
  set(_copy ${WORK_DIR}/${_name})
  file(COPY_FILE ${_ts} ${_copy})
  # The same options as the update_translations target (src/CMakeLists.txt),
  # keeping obsolete entries so that they can be seen.
  set(_only)
  if(_ts STREQUAL PLURALS_TS)
    set(_only -pluralonly)
  endif()
  execute_process(COMMAND ${LUPDATE} -recursive ${SOURCE_DIR}/src ${SOURCE_DIR}/tools -locations none ${_only} -ts ${_copy}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${_name}: ${_out}${_err}")
  endif()
  file(READ ${_copy} _text)
  foreach(_kind unfinished obsolete vanished)
    string(REGEX MATCHALL "<message[^>]*>[ \n\t]*<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"${_kind}\"" _hits "${_text}")
    list(LENGTH _hits _count)
    if(_count GREATER 0)
      string(REGEX REPLACE "<message[^>]*>[ \n\t]*<source>([^<]*)</source>[^;]*" "\n    \\1" _shown "${_hits}")
      string(APPEND _failed "${_name}: ${_count} ${_kind} entr(y/ies):${_shown}\n")
    endif()
  endforeach()
endforeach()
if(_failed)
  message(FATAL_ERROR "Translations are not complete (run the update_translations target, then translate):\n${_failed}")
endif()
message(STATUS "Every entry of ${TS_FILES} is translated and current.")
