// The virtual machine's print-preview service (IVM slot 191, argument 0):
// the groupware asks it whether an element name is the preview window,
// which rights never hide. Slot order below is the interface's table.
#pragma once

class IApercuVM {
public:
    virtual void _vReserve0() {}
    virtual void _vReserve1() {}
    virtual void _vReserve2() {}
    virtual void _vReserve3() {}
    virtual void _vReserve4() {}
    virtual void _vReserve5() {}
    virtual void _vReserve6() {}
    virtual void _vReserve7() {}
    virtual void _vReserve8() {}
    virtual void _vReserve9() {}
    virtual void _vReserve10() {}
    virtual void _vReserve11() {}
    // 12: whether the name is the print-preview window.
    virtual bool vbEstFenetreApercu(const wchar_t* pszNom) = 0;

protected:
    ~IApercuVM() = default;
};
