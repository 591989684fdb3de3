# Read by ctest after the discovered tests: the longest tests get a cost, and ctest starts
# the costlier tests first. The figures are the seconds each takes in the plain build.
foreach(entry
    "StandardStreams.TheGameStartedWithClosedStandardStreamsPlaysAndEnds=59"
    "ScriptedPlay.LevelOneIntoLevelTwoThenLevelFiveIntoItsMapOnOpenGL=54"
    "WholeGame.RunOneFromTheStartUpThroughAllLevelsToTheClosingSequence=31"
    "MemoryLimit.UnderAnAddressSpaceLimitTheGameEndsWithOneLineOrPlays=21"
    "NoMoreMovesScreen.ReadsWellOnOpenGL=14"
    "ArenaScreenshot.ALevelInPlay=13"
    "WholeProgram.SplashTitleLevelOneExitYesBackToTheTitleAndClosed=12"
    "Thttp.StalledServerTimesOutWithWhatItSent=10"
    "EffectsScreenshot.LevelGoalAwardsOfTheSpecialBlocks=9"
    "TitleScreenshot.IntroCaptionsAndTheThreePages=8"
    "WindowEndedFromOutside.InALevelTheGameEndsWithStatus0AndBothSavesWhole=12"
    "RecordedSession.PaintingInLevelOneNeverReachesFullScale=20"
    "EndToEnd.GameStartsPrintsItsLineAndQuitsWhenTheWindowIsClosedInALevel=8"
    "WholeGame.RunTwoLosesALevelTriesAgainSavesAndExitsThenContinuesInANewProcess=8"
    "EndToEnd.TerminationAndInterruptSignalsEndTheGameWithStatus0=7"
    "EffectsScreenshot.PaintedPathThenAWholeBoardSpecialClear=7")
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()
