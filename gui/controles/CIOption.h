// The interface aggregate of a check-box or radio-button option: every
// object-with-code slot forwards to the option (the shared table,
// CIObjetAPCodeOBJTableT), the option's own slots to the option; the
// obsolete ones answer 0 or do nothing. AddRef and Release are the option's
// count; destroying the option destroys the aggregate.
#pragma once

#include "gui/controles/IOption.h"
#include "gui/objet/CIObjetAPCodeOBJTableT.h"

class COption;

class CIOption final : public CIObjetAPCodeOBJTableT<IOption, CIOption> {
public:
    explicit CIOption(COption* pclOption);
    ~CIOption() override;
    CIOption(const CIOption&) = delete;
    CIOption& operator=(const CIOption&) = delete;

    // IObjet: frees the aggregate and detaches it from the option.
    void DestroyAgregat() override;
    int nGetNbEtatImage_OSOLETE() override { return 0; }
    void SetNbEtatImage_OSOLETE(int) override {}
    int nGetMargeHauteur_OSOLETE() override { return 0; }
    void SetMargeHauteur_OSOLETE(int) override {}
    tagRECT GetRectOption() override;
    tagRECT GetRectOptionEtMarge_OSOLETE() override { return GetRectOption(); }
    int nGetHauteurOptimale() override;
    void SetHauteurOptionEd(int n) override;
    int nGetHauteurOptionEd() override;

private:
    friend class CIObjetAPCodeOBJTableT<IOption, CIOption>;
    CObjetAPCodeOBJ* pclObjet() const;

    COption* m_pclOption;  // not owned
};

extern template class CIObjetAPCodeOBJTableT<IOption, CIOption>;
