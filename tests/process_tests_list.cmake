# The lumen_tests suites whose tests start processes (the game, the tools, a crash session), with
# a weight: roughly the test's share of a sanitizer run; ctest starts the heaviest first.
set(lumen_process_tests
  "GameCrashTest\\." 100
  "Levels/LevelMutationTest\\." 80
  "QuitInHouseTest\\." 80
  "CrashTest\\." 40
  "PrefabNestingTest\\." 40)
