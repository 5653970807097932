#pragma once

// The application font for small screens: with a primary screen 1199 pixels
// wide or less the text is 12 points and the application object's property
// "isSmallScreen", which the status bar reads, is true. Main thread.
class ScreenFit
{
public:
    ScreenFit() = delete;

    // Fits the font to the primary screen.
    static void verifyScreenSize();
    // Fits the font to a screen of that width.
    static void fitToWidth(int screenWidth);
};
