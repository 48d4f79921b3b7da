#pragma once

#include <cstdint>

// Who set a line's override.
enum TOverrideType : int16_t { otNone = 0, otManual = 1, otAuto = 2 };

// One parcel line. In the parcel file it is a 36-byte record (see parcel_file.cpp);
// in memory an ordinary struct.
struct TParcelStone {
    float Weight = 0; // ct, all stones of the line
    int32_t Stones = 0;
    float AvgWeight = 0; // ct per stone; decides the size category
    int16_t Colour = 0;  // detailed codes when Detail is set, else group codes
    int16_t Purity = 0;
    int16_t Shape = 0;
    float PricePerCt = 0;     // list price, whole US$ per ct
    int16_t OverrideType = 0; // TOverrideType: typed in the Calculator or adjusted
    float Override = 0;       // US$ per ct; 0 = none
    int16_t CalcType = 0;     // 0 single stone, 1 multiple stone, 2 average weight
    bool Detail = false;      // large stone: detailed codes and the large blocks
};
