#pragma once

// The action kinds of a program, in the order the action factory compares their codes
// (ascending, each code once; a check fails the build otherwise): each line gives the kind's
// "type" code and its record, which lives in actions/. The factory, the kinds' list and the
// tests that walk every kind expand this one table. A kind is added by its one line here, which
// replaces the comment standing at its place while it is still to come, and
// `HALVORO_ACTION_KIND(<Record>);` in its own .cpp (ProgramKinds.h).
// clang-format off
#define HALVORO_ACTION_KINDS(ACTION)                        \
    ACTION(1, ThenScenario)                                 \
                                                            \
    ACTION(2, ThenSms)                                      \
                                                            \
    ACTION(3, ThenSecurity)                                 \
                                                            \
    ACTION(4, ThenItems)                                    \
                                                            \
    ACTION(5, ThenCall)                                     \
                                                            \
    ACTION(6, ThenMusic)                                    \
                                                            \
    ACTION(7, ThenRemote)                                   \
                                                            \
    ACTION(8, ThenVolume)                                   \
                                                            \
    ACTION(9, ThenSignal)                                   \
                                                            \
    ACTION(10, ThenVirtualSim)                              \
    /* the end of the table */

// What a map of a code no line lists is read by: this kind's reader, which keeps the code.
#define HALVORO_ACTION_FALLBACK ThenScenario
// clang-format on
