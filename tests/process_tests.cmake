# Read by ctest after lumen_tests' discovered tests: weights for the ones that start processes.
# A weight is roughly the test's share of a sanitizer run; ctest starts the heaviest first.
set(lumen_process_tests
  "GameCrashTest\\." 100
  "Levels/LevelMutationTest\\." 80
  "QuitInHouseTest\\." 80
  "CrashTest\\." 40
  "PrefabNestingTest\\." 40)
foreach(test IN LISTS lumen_tests_TESTS)
  set(index 0)
  list(LENGTH lumen_process_tests count)
  while(index LESS count)
    list(GET lumen_process_tests ${index} pattern)
    math(EXPR next "${index} + 1")
    list(GET lumen_process_tests ${next} cost)
    if(test MATCHES "^${pattern}")
      set_tests_properties("${test}" PROPERTIES COST ${cost} LABELS process)
      break()
    endif()
    math(EXPR index "${index} + 2")
  endwhile()
endforeach()
