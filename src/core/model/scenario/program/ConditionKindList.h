#pragma once

// The condition kinds of a program, in the order the condition factory compares their codes
// (ascending, each code once; a check fails the build otherwise): each line gives the kind's
// "type" codes in parentheses and its record, which lives in conditions/. The factory, the
// kinds' list and the tests that walk every kind expand this one table. A kind is added by its one
// line here, which replaces the comment standing at its place while it is still to come, and
// `HALVORO_CONDITION_KIND(<Record>);` in its own .cpp (ProgramKinds.h).
// clang-format off
#define HALVORO_CONDITION_KINDS(CONDITION)                  \
    CONDITION((1, 2), TimeCondition)                        \
                                                            \
    CONDITION((3, 4), SensorCondition)                      \
                                                            \
    CONDITION((5), KeyCondition)                            \
                                                            \
    CONDITION((6), SecurityCondition)                       \
                                                            \
    CONDITION((7), ItemCondition)                           \
                                                            \
    CONDITION((8), RemoteCondition)                         \
                                                            \
    CONDITION((9), InputCondition)                          \
                                                            \
    CONDITION((10, 11), ThermostatCondition)                \
                                                            \
    CONDITION((12), LuxCondition)                           \
                                                            \
    CONDITION((13), MultiMeterCondition)                    \
                                                            \
    CONDITION((14), FireDetectorCondition)                  \
                                                            \
    CONDITION((15), LevelMeterCondition)                    \
                                                            \
    CONDITION((16), PowerSensorCondition)                   \
                                                            \
    CONDITION((17), GasSensorCondition)                     \
    /* the end of the table */

// What a map of a code no line lists reads as: a new record of this kind, nothing of the map read.
#define HALVORO_CONDITION_FALLBACK TimeCondition
// clang-format on
