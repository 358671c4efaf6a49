// Posting a counted callback to run later on the GUI thread: the call is
// queued in the Qt application's event queue and runs once control is back
// in an event loop of the GUI thread, never before the posting returns,
// whichever thread posts it.
#pragma once

class IKLThreadCallback;

// Takes one reference on the callback, queues its run (vExecute, then the
// reference released) on the GUI thread. False, with nothing taken, for a
// null callback or without a Qt application; a queued call the application
// never delivers (it ends first) only gives its reference back.
bool _ExecuteLambdaThreadPrincipalAsync(IKLThreadCallback* piCallback);
