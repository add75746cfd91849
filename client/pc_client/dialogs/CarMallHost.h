// What the car shop and the refuel window need of the windows above them:
// the room chat's tips and car notices, and the hall's balance labels. The
// frame implements it; tests give their own.
#pragma once

#include <string>

class ICarMallHost {
public:
    // A tip in the room's chat.
    virtual void showLimitsTip(const std::wstring& text) = 0;
    // The hall's money, points and charm labels show the signed-in user's
    // balances.
    virtual void refreshWealth() = 0;
    // The chat's notices of a car bought and of a car refuelled.
    virtual void showCarPurchased(const std::wstring& carName) = 0;
    virtual void showCarRefuel(const std::wstring& carName, int fuel) = 0;

protected:
    ~ICarMallHost() = default;
};
