package org.fourfall.game;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's activity running libmain.so. */
public class FourfallActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // Dependencies first: libmain.so links to all of SDL's libraries.
        return new String[] {"SDL2", "SDL2_ttf", "main"};
    }
}
