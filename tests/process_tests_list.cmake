# The lumen_tests suites whose tests start processes (the game, the tools, a crash session), with
# a weight: roughly the test's share of a sanitizer run; ctest starts the heaviest first.
set(lumen_process_tests
  "AutoplaySoakTest\\." 100
  "GameCrashTest\\." 100
  "Levels/LevelMutationTest\\." 80
  "QuitInHouseTest\\." 80
  "RepeatableRunTest\\." 60
  "CrashTest\\." 40
  "PrefabNestingTest\\." 40
  # tests/flows: one game process per start of the app in the walk
  "Session/StoppingFlowAt\\." 30
  "(StartupFlow|LoopFlow|LostLevelFlow|MetaCoreFlow|AreaUnlockFlow|FestivalFlow|RewardedVideoFlow)\\." 20
  "(InterstitialFlow|PurchasesFlow|Store/RefusedPurchaseFlow)\\." 20)

# Sets `out` to the weight of the test (or suite, written "Suite.") `name`, empty if it starts
# no processes.
function(lumen_process_weight name out)
  set(weight "")
  set(rest ${lumen_process_tests})
  while(rest)
    list(POP_FRONT rest pattern cost)
    if(name MATCHES "^${pattern}")
      set(weight ${cost})
      break()
    endif()
  endwhile()
  set(${out} "${weight}" PARENT_SCOPE)
endfunction()
