// Tests may name pictures that no installation holds.
const char* kNowhere = "skinicons/nowhere.png";
