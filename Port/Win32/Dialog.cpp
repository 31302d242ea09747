#include "Port/Win32/Dialog.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

bool Port_DialogDisplayAvailable()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void Port_MessageBox(const char* title, const char* text, unsigned /*flags*/)
{
    // Every box of this layer is top-most and has no owner.
    const char* ok[] = {"OK"};
    if (Port_ButtonBox(title, text, ok, 1, 0, 0) >= 0) return;
    std::fprintf(stderr, "[%s] %s\n", title != nullptr ? title : "", text != nullptr ? text : "");
    std::fflush(stderr);
}

int Port_ButtonBox(const char* title, const char* text, const char* const* buttons, int buttonCount,
                   int defaultButton, int escapeButton)
{
    if (!Port_DialogDisplayAvailable() || buttonCount <= 0) return -1;
    std::vector<SDL_MessageBoxButtonData> data(static_cast<size_t>(buttonCount));
    for (int i = 0; i < buttonCount; ++i) {
        SDL_MessageBoxButtonData& b = data[static_cast<size_t>(i)];
        b.flags = 0;
        if (i == defaultButton) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == escapeButton) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        b.buttonid = i;
        b.text = buttons[i];
    }
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = nullptr;   // no owner: the box stands on its own
    box.title = title != nullptr ? title : "";
    box.message = text != nullptr ? text : "";
    box.numbuttons = buttonCount;
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return -1;
    // Closing the box without a button counts as its escape button.
    if (pressed < 0 || pressed >= buttonCount) return escapeButton;
    return pressed;
}

// ---- The input window -----------------------------------------------------------------------

struct PortInputWindow {
    PortInputSpec spec;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* glyphs = nullptr;
    uint32_t id = 0;
    int focus = 0;
    EPortInputState state = PORT_INPUT_OPEN;
    std::vector<std::string> promptLines;
    int width = 440;
    int height = 0;
    int lineHeight = 16;
    SDL_Rect fieldBox[2] = {};
    SDL_Rect okBox = {};
    SDL_Rect cancelBox = {};
};

namespace PortDialog {

constexpr int kMargin = 12;
constexpr int kButtonWidth = 90;

bool Inside(const SDL_Rect& r, int x, int y)
{
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// Drops the last UTF-8 character of the text.
void EraseLastCharacter(std::string* text)
{
    while (!text->empty()) {
        const unsigned char c = static_cast<unsigned char>(text->back());
        text->pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

void Finish(PortInputWindow* w, EPortInputState state)
{
    if (state == PORT_INPUT_CANCEL && w->spec.noCancel) return;
    if (w->state == PORT_INPUT_OPEN) w->state = state;
}

int SDLCALL PortInput_Watch(void* userData, SDL_Event* e)
{
    auto* w = static_cast<PortInputWindow*>(userData);
    if (w->state != PORT_INPUT_OPEN) return 1;
    switch (e->type) {
    case SDL_TEXTINPUT:
        if (e->text.windowID == w->id && w->spec.fieldCount > 0) w->spec.text[w->focus] += e->text.text;
        break;
    case SDL_KEYDOWN:
        if (e->key.windowID != w->id) break;
        switch (e->key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: Finish(w, PORT_INPUT_OK); break;
        case SDLK_ESCAPE: Finish(w, PORT_INPUT_CANCEL); break;
        case SDLK_TAB:
            if (w->spec.fieldCount == 2) w->focus = 1 - w->focus;
            break;
        case SDLK_BACKSPACE:
            if (w->spec.fieldCount > 0) EraseLastCharacter(&w->spec.text[w->focus]);
            break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e->button.windowID != w->id || e->button.button != SDL_BUTTON_LEFT) break;
        if (Inside(w->okBox, e->button.x, e->button.y)) Finish(w, PORT_INPUT_OK);
        if (!w->spec.noCancel && Inside(w->cancelBox, e->button.x, e->button.y)) Finish(w, PORT_INPUT_CANCEL);
        for (int f = 0; f < w->spec.fieldCount; ++f)
            if (Inside(w->fieldBox[f], e->button.x, e->button.y)) w->focus = f;
        break;
    case SDL_WINDOWEVENT:
        if (e->window.windowID == w->id && e->window.event == SDL_WINDOWEVENT_CLOSE)
            Finish(w, w->spec.noCancel ? PORT_INPUT_OK : PORT_INPUT_CANCEL);
        break;
    default: break;
    }
    return 1;
}

// The width of a character's glyph (unknown characters draw as "?").
const unsigned char* GlyphRect(const PortDialogFont* font, uint32_t code)
{
    if (font == nullptr || font->rects == nullptr) return nullptr;
    if (code < static_cast<uint32_t>(font->first) || code > static_cast<uint32_t>(font->last)) code = '?';
    return font->rects + (code - static_cast<uint32_t>(font->first)) * 4;
}

// The next code point of UTF-8 text (a broken byte counts as one unknown).
uint32_t NextCode(const std::string& text, size_t* at)
{
    const unsigned char c = static_cast<unsigned char>(text[*at]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t code = extra == 0 ? c : (c & (0x3Fu >> extra));
    ++*at;
    while (extra-- > 0 && *at < text.size() && (static_cast<unsigned char>(text[*at]) & 0xC0) == 0x80)
        code = (code << 6) | (static_cast<unsigned char>(text[(*at)++]) & 0x3Fu);
    return code;
}

void DrawText(PortInputWindow* w, int x, int y, const std::string& text, bool hidden)
{
    const PortDialogFont* font = w->spec.font;
    if (w->glyphs == nullptr) return;
    for (size_t at = 0; at < text.size();) {
        uint32_t code = NextCode(text, &at);
        if (hidden) code = '*';
        const unsigned char* r = GlyphRect(font, code);
        if (r == nullptr) continue;
        const SDL_Rect src = {r[0], r[1], r[2], r[3]};
        const SDL_Rect dst = {x, y, r[2], r[3]};
        SDL_RenderCopy(w->renderer, w->glyphs, &src, &dst);
        x += r[2];
    }
}

int TextWidth(const PortInputWindow* w, const std::string& text)
{
    int width = 0;
    for (size_t at = 0; at < text.size();) {
        const unsigned char* r = GlyphRect(w->spec.font, NextCode(text, &at));
        if (r != nullptr) width += r[2];
    }
    return width;
}

SDL_Texture* MakeGlyphTexture(SDL_Renderer* renderer, const PortDialogFont* font)
{
    if (font == nullptr || font->bits == nullptr || font->imageWidth <= 0 || font->imageHeight <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, font->imageWidth, font->imageHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < font->imageHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < font->imageWidth; ++x) {
            const int bit = y * font->imageWidth + x;
            const bool on = (font->bits[bit >> 3] & (0x80u >> (bit & 7))) != 0;
            row[x] = SDL_MapRGBA(s->format, 0, 0, 0, on ? 255 : 0);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t != nullptr) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void Layout(PortInputWindow* w)
{
    const unsigned char* r = GlyphRect(w->spec.font, 'W');
    w->lineHeight = (r != nullptr ? r[3] : 14) + 4;
    w->promptLines.clear();
    std::string line;
    for (char c : w->spec.prompt) {
        if (c == '\r' || c == '\n') {
            w->promptLines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    w->promptLines.push_back(line);
    int widest = 0;
    for (const std::string& l : w->promptLines) widest = std::max(widest, TextWidth(w, l));
    w->width = std::clamp(widest + 2 * kMargin, 440, 1000);
    int y = kMargin + static_cast<int>(w->promptLines.size()) * w->lineHeight + kMargin;
    for (int f = 0; f < w->spec.fieldCount; ++f) {
        if (!w->spec.label[f].empty()) y += w->lineHeight;
        w->fieldBox[f] = {kMargin, y, w->width - 2 * kMargin, w->lineHeight + 6};
        y += w->lineHeight + 6 + kMargin;
    }
    const int buttonHeight = w->lineHeight + 10;
    const int right = w->width - kMargin;
    w->cancelBox = {right - kButtonWidth, y, kButtonWidth, buttonHeight};
    w->okBox = w->spec.noCancel ? w->cancelBox : SDL_Rect{right - 2 * kButtonWidth - kMargin, y, kButtonWidth,
                                                          buttonHeight};
    w->height = y + buttonHeight + kMargin;
}

void Button(PortInputWindow* w, const SDL_Rect& box, const char* label)
{
    SDL_SetRenderDrawColor(w->renderer, 225, 225, 225, 255);
    SDL_RenderFillRect(w->renderer, &box);
    SDL_SetRenderDrawColor(w->renderer, 120, 120, 120, 255);
    SDL_RenderDrawRect(w->renderer, &box);
    DrawText(w, box.x + (box.w - TextWidth(w, label)) / 2, box.y + 5, label, false);
}

void Redraw(PortInputWindow* w)
{
    SDL_SetRenderDrawColor(w->renderer, 240, 240, 240, 255);
    SDL_RenderClear(w->renderer);
    int y = kMargin;
    for (const std::string& l : w->promptLines) {
        DrawText(w, kMargin, y, l, false);
        y += w->lineHeight;
    }
    for (int f = 0; f < w->spec.fieldCount; ++f) {
        const SDL_Rect& box = w->fieldBox[f];
        if (!w->spec.label[f].empty()) DrawText(w, kMargin, box.y - w->lineHeight, w->spec.label[f], false);
        SDL_SetRenderDrawColor(w->renderer, 255, 255, 255, 255);
        SDL_RenderFillRect(w->renderer, &box);
        SDL_SetRenderDrawColor(w->renderer, f == w->focus ? 40 : 150, f == w->focus ? 90 : 150, f == w->focus ? 200 : 150,
                               255);
        SDL_RenderDrawRect(w->renderer, &box);
        // The end of a long text stays in view.
        std::string shown = w->spec.text[f];
        while (!shown.empty() && TextWidth(w, shown) > box.w - 12) shown.erase(0, 1);
        DrawText(w, box.x + 4, box.y + 3, shown, w->spec.hidden[f]);
        if (f == w->focus && (SDL_GetTicks() / 500) % 2 == 0) {
            const int cx = box.x + 4 + (w->spec.hidden[f] ? TextWidth(w, std::string(shown.size(), '*'))
                                                             : TextWidth(w, shown));
            SDL_SetRenderDrawColor(w->renderer, 0, 0, 0, 255);
            SDL_RenderDrawLine(w->renderer, cx, box.y + 3, cx, box.y + box.h - 4);
        }
    }
    Button(w, w->okBox, w->spec.okLabel.c_str());
    if (!w->spec.noCancel) Button(w, w->cancelBox, w->spec.cancelLabel.c_str());
    SDL_RenderPresent(w->renderer);
}

} // namespace PortDialog

namespace {
bool g_PortInputAllowOffscreen = false;
} // namespace

void Port_InputWindowAllowOffscreenForTest(bool allow)
{
    g_PortInputAllowOffscreen = allow;
}

uint32_t Port_InputWindowId(const PortInputWindow* window)
{
    return window != nullptr ? window->id : 0;
}

PortInputWindow* Port_InputWindowOpen(const PortInputSpec& spec)
{
    using namespace PortDialog;
    const bool offscreenAllowed = g_PortInputAllowOffscreen && SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!Port_DialogDisplayAvailable() && !offscreenAllowed) return nullptr;
    auto* w = new PortInputWindow;
    w->spec = spec;
    w->spec.fieldCount = std::clamp(spec.fieldCount, 0, 2);
    Layout(w);
    w->window = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w->width, w->height,
                                 SDL_WINDOW_ALWAYS_ON_TOP);
    if (w->window != nullptr) w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
    if (w->renderer == nullptr) {
        Port_InputWindowClose(w);
        return nullptr;
    }
    w->id = SDL_GetWindowID(w->window);
    w->glyphs = MakeGlyphTexture(w->renderer, spec.font);
    SDL_AddEventWatch(PortInput_Watch, w);
    SDL_StartTextInput();
    SDL_RaiseWindow(w->window);
    Redraw(w);
    return w;
}

EPortInputState Port_InputWindowService(PortInputWindow* w)
{
    using namespace PortDialog;
    if (w == nullptr) return PORT_INPUT_CANCEL;
    SDL_PumpEvents();
    if (w->state == PORT_INPUT_OPEN) Redraw(w);
    return w->state;
}

std::string Port_InputWindowText(const PortInputWindow* w, int field)
{
    if (w == nullptr || field < 0 || field > 1) return std::string();
    return w->spec.text[field];
}

void Port_InputWindowClose(PortInputWindow* w)
{
    using namespace PortDialog;
    if (w == nullptr) return;
    if (w->id != 0) SDL_DelEventWatch(PortInput_Watch, w);
    for (std::string& t : w->spec.text) std::fill(t.begin(), t.end(), '\0');
    if (w->glyphs != nullptr) SDL_DestroyTexture(w->glyphs);
    if (w->renderer != nullptr) SDL_DestroyRenderer(w->renderer);
    if (w->window != nullptr) SDL_DestroyWindow(w->window);
    delete w;
}
