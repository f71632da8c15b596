# Run as a script (cmake -DLEVELS=<folder> -DLANGS=<folder> -P SolutionNames.cmake)
# after assets/Levels has been copied beside the program: the game looks a
# standard level's solution up under the level caption of the language in use
# ("Niveau 7.sol" in French), while one "Level <n>.sol" per level is kept in
# assets/Levels. Each such solution is copied under the caption of every
# language file found under LANGS (line 44 of each Lang.txt).

if(NOT LEVELS OR NOT LANGS)
  message(FATAL_ERROR "usage: cmake -DLEVELS=<Levels folder> -DLANGS=<Langs folder> -P SolutionNames.cmake")
endif()

# The line of the language files that holds the level caption, counted from 1.
set(caption_line 44)
set(english_caption "Level ")

# Line `number` (from 1) of a text file, without its line break.
function(read_line path number result)
  file(READ "${path}" text)
  string(REPLACE "\r" "" text "${text}")
  math(EXPR skip "${number} - 1")
  foreach(i RANGE 1 ${skip})
    string(FIND "${text}" "\n" at)
    if(at LESS 0)
      message(FATAL_ERROR "${path} has fewer than ${number} lines")
    endif()
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${text}" ${at} -1 text)
  endforeach()
  string(FIND "${text}" "\n" end)
  string(SUBSTRING "${text}" 0 ${end} line)
  set(${result} "${line}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE lang_files "${LANGS}/Lang.txt")
file(GLOB solutions RELATIVE "${LEVELS}" "${LEVELS}/${english_caption}*.sol")
foreach(lang ${lang_files})
  read_line("${lang}" ${caption_line} caption)
  if(caption STREQUAL english_caption)
    continue()
  endif()
  if(caption STREQUAL "" OR caption MATCHES "[/\\\\:*?\"<>|]")
    message(FATAL_ERROR "${lang}: line ${caption_line} \"${caption}\" cannot name a file")
  endif()
  foreach(solution ${solutions})
    string(LENGTH "${english_caption}" skip)
    string(SUBSTRING "${solution}" ${skip} -1 number_and_extension)
    file(COPY_FILE "${LEVELS}/${solution}" "${LEVELS}/${caption}${number_and_extension}" ONLY_IF_DIFFERENT)
  endforeach()
endforeach()
