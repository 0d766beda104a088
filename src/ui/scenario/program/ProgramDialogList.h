#pragma once

// The dialog of each program condition and action kind: each line names the kind's record and
// its dialog, a ConditionDialog or ThenDialog built as `Dialog(Record&, Parts)`. The editor finds
// a record's dialog here (ProgramDialogs.h), and the pickers offer only kinds that have one. A
// kind's dialog is added by its one line here, which replaces the comment standing at its place,
// and `HALVORO_CONDITION_DIALOG(Record, Dialog);` or `HALVORO_THEN_DIALOG(Record, Dialog);` in
// the dialog's own .cpp. A record of a kind without a line is shown with its sentence and is not
// edited.
// clang-format off
#define HALVORO_CONDITION_DIALOGS(DIALOG)                              \
    DIALOG(TimeCondition, TimeConditionDialog)                         \
                                                                       \
    DIALOG(SensorCondition, SensorConditionDialog)                     \
                                                                       \
    DIALOG(KeyCondition, KeyConditionDialog)                           \
                                                                       \
    DIALOG(SecurityCondition, SecurityConditionDialog)                 \
                                                                       \
    DIALOG(ItemCondition, ItemConditionDialog)                         \
                                                                       \
    DIALOG(RemoteCondition, RemoteConditionDialog)                     \
                                                                       \
    DIALOG(InputCondition, InputConditionDialog)                       \
                                                                       \
    DIALOG(ThermostatCondition, ThermostatConditionDialog)             \
                                                                       \
    DIALOG(LuxCondition, LuxConditionDialog)                           \
                                                                       \
    DIALOG(MultiMeterCondition, MultiMeterConditionDialog)             \
                                                                       \
    DIALOG(FireDetectorCondition, FireDetectorConditionDialog)         \
                                                                       \
    DIALOG(LevelMeterCondition, LevelMeterConditionDialog)             \
                                                                       \
    DIALOG(PowerSensorCondition, PowerSensorConditionDialog)           \
                                                                       \
    DIALOG(GasSensorCondition, GasSensorConditionDialog)               \
    /* the end of the table */

#define HALVORO_THEN_DIALOGS(DIALOG)                                   \
    DIALOG(ThenScenario, ScenarioThenDialog)                           \
                                                                       \
    DIALOG(ThenSms, SmsThenDialog)                                     \
                                                                       \
    DIALOG(ThenSecurity, SecurityThenDialog)                           \
                                                                       \
    DIALOG(ThenItems, ItemsThenDialog)                                 \
                                                                       \
    DIALOG(ThenCall, CallThenDialog)                                   \
                                                                       \
    DIALOG(ThenMusic, MusicThenDialog)                                 \
                                                                       \
    DIALOG(ThenRemote, RemoteThenDialog)                               \
                                                                       \
    DIALOG(ThenVolume, MusicThenDialog)                                \
                                                                       \
    DIALOG(ThenSignal, ThenSignalDialog)                               \
                                                                       \
    DIALOG(ThenVirtualSim, VirtualSimThenDialog)                       \
    /* the end of the table */
// clang-format on
