// What a looper or a table does when the user changes the value of one of
// the controls of its rows or columns.
#pragma once

class CChamp;

class IAvisModifSaisie {
public:
    virtual void vonModifSaisieByUser(CChamp* pclChamp) = 0;

protected:
    ~IAvisModifSaisie() = default;
};
