// A counted delegate with one argument: an object that is told of an event
// through vCall. The connectors' result holders keep arrays of them
// (CImplSimpleCallBack_1Param binds one to a member function of a target),
// and the groupware's mobile interface keeps the connection-validation
// callbacks its host gives it. Whoever keeps a delegate holds one reference
// and gives it back with vRelease; the release that brings the count to 0
// destroys the delegate. Used by position: each operation at its slot.
#pragma once

template <typename T>
class ISimpleCallBack {
public:
    // 0: takes one reference; the new count.
    virtual int vAddRef() = 0;
    // 1: gives back one reference; the count left (the delegate goes at 0).
    virtual int vRelease() = 0;
    // 2: the event, with its argument.
    virtual void vCall(T clArgument) = 0;

protected:
    // 3, 4: the destructors (only the delegate's own release destroys it).
    virtual ~ISimpleCallBack() = default;
};
