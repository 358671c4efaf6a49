// The element look-up of the groupware module (proxy 1 of its module
// object): the virtual machine asks it for the page object that a dotted
// element name ("PAGE.TAB.EDT") designates. The table is used by position:
// the first six slots are IStdVersion's, then Release and the look-up.
#pragma once
#include "base/abi/VMServices.h"

class CXError;
class IObjetAPCodePage;
class IVMData;

class IEnumereElement : public IStdVersion {
public:
    // 6: deletes the object.
    virtual void Release() = 0;
    // 7: the page object of the dotted name, with a reference for the
    // caller; null when there is none (nothing is reported then: the error
    // object is left clear).
    virtual IObjetAPCodePage* piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur) = 0;

    static constexpr int SLOT_RELEASE = 6;
    static constexpr int SLOT_GET_OBJET = 7;

protected:
    ~IEnumereElement() = default;
};
