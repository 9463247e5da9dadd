// The game state record, one line per field. Included several times with
// DATA_FIELD defined differently: the record struct, loading, saving, the
// console registration and `dump` are all made from this table, so a new
// field (stored or not) is one line here plus its use.
//
// DATA_FIELD(type, name, initial, store, load default, help)
//   initial       the value before loading (and in games that never load)
//   store         how the field is kept in the settings store under its own
//                 name as key; stored fields are loaded and saved in table
//                 order:
//     NotStored   not kept (load default unused: -)
//     Int         integer value
//     Float       float value; load default is (default, lowest, highest):
//                 a stored value that is not finite or lies outside that
//                 range loads as the default
//     Int64Text   decimal text of a 64-bit value; malformed text fails
//                 start-up
//     LevelList   79 integers joined by ","; default is the leading entries
//                 when the key is absent (the rest are 0); malformed text
//                 fails start-up
//     ChoiceText  text kept only while not empty: saving an empty value
//                 removes the key, so a player who never chooses keeps the
//                 keys of earlier saves
// A value kept in another kind loads when it converts without loss, and
// otherwise fails start-up like malformed text (state/StoredFields.h).
// Start-up after loading "MusicOn" starts the common music (Data::AfterLoad).
//
// clang-format off
DATA_FIELD(bool,        GamePlaying,              true,  NotStored, -,                   "true while the stage side is on show, false in the aquarium")
DATA_FIELD(bool,        dataSaveCheck,            false, NotStored, -,                   "true while a guarded save runs")
DATA_FIELD(float,       Elec_Particle_Full_Time,  4,     NotStored, -,                   "seconds a stun lasts")
DATA_FIELD(bool,        GameContinuePlay,         false, NotStored, -,                   "the next stage start continues the stage that ended")
DATA_FIELD(int,         fishCountNow,             0,     NotStored, -,                   "fish owned: the sum of FishLevelCount_List")
DATA_FIELD(int,         ReviewCheck,              0,     Int,       0,                   "completed stages towards the review offer; -1 = no more offers")
DATA_FIELD(int,         MusicOn,                  1,     Int,       1,                   "1 = music on, 0 = off")
DATA_FIELD(int,         SoundOn,                  1,     Int,       1,                   "1 = sound effects on, 0 = off")
DATA_FIELD(float,       Whale_Game_Speed,         6.25f, Float,     (6.25f, 0.0f, 100.0f), "top speed of the player's fish, world units per second")
DATA_FIELD(int,         ControlPad_RightCheck,    0,     Int,       0,                   "1 = control pad on the right, 0 = on the left")
DATA_FIELD(float,       orthographicSize,         3.1f,  Float,     (3.1f, 2.3f, 5.0f),  "aquarium view half-height, world units")
DATA_FIELD(int,         fishcountLimit,           6,     Int,       80,                  "most fish the player may own")
DATA_FIELD(int64_t,     fishCoin,                 100,   Int64Text, "3000",              "the purse")
DATA_FIELD(int,         GamePlayFishLevel,        2,     Int,       2,                   "fish level played in the current or last stage (2..78)")
DATA_FIELD(int,         GameFinalFishLevel,       2,     Int,       2,                   "highest fish level a stage may be played as")
DATA_FIELD(int,         GameStageLevel,           0,     Int,       0,                   "highest stage panel bought with coins")
DATA_FIELD(int,         Magnet_Effect_Count,      3,     Int,       3,                   "magnet power-ups in stock")
DATA_FIELD(int,         Defense_Effect_Count,     3,     Int,       3,                   "defence power-ups in stock")
DATA_FIELD(int,         DefencePassingFish_Count, 3,     Int,       3,                   "escort power-ups in stock")
DATA_FIELD(int,         CatchBomb_Count,          3,     Int,       3,                   "catch bombs in stock")
DATA_FIELD(int,         FishLifeAgain_Count,      3,     Int,       2,                   "extra lives in stock")
DATA_FIELD(LevelList,   FishLevelCount_List,      LevelList(kFishLevelCount, 0), LevelList, "3,2",   "fish owned per level 0..78")
DATA_FIELD(LevelList,   FishLevelPermission_List, LevelList(kFishLevelCount, 0), LevelList, "-1,-1", "per level: -1 = unlocked, else fish eaten towards unlocking")
DATA_FIELD(std::string, GooglePlayURL,            {},    NotStored, -,                   "web address of the game's store page")
DATA_FIELD(std::string, GooglePlayMarketURL,      {},    NotStored, -,                   "store-app link to the game's store page")
DATA_FIELD(bool,        FullSizeScreen,           false, NotStored, -,                   "the aquarium is shown full screen without menus")
DATA_FIELD(std::string, saveImgFilePath,          {},    NotStored, -,                   "folder of saved pictures")
DATA_FIELD(std::string, screenShotFile,           {},    NotStored, -,                   "the last screenshot taken for sharing")
DATA_FIELD(bool,        LoadedCheck,              false, NotStored, -,                   "start-up has loaded the record; guarded saves run only after")
DATA_FIELD(bool,        FinishSavedCheck,         false, NotStored, -,                   "the quit confirmation has saved; later notifications save nothing")
DATA_FIELD(std::string, LanguageChoice,           {},    ChoiceText, "",                 "language of the texts: \"\" = the system's, else en, ko, ja, zh, fr, de or ru")
// clang-format on
