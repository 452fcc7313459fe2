// Paints the game's desktop icon at the given sizes with the game's own card painter: the ace of
// spades over the king of hearts, fanned, with a card back behind them. Writes
// OUT/<size>x<size>/apps/NAME.png for the hicolor icon theme.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderContext.h"
#include "preferences/CardFacePainter.h"
#include "preferences/skins/CardBackPainter.h"

namespace {
using namespace CorvaneLab;

// Draws `card` onto `canvas` turned by `degrees` about its centre, placed with its centre at (cx, cy);
// bilinear sampling, source-over blending of straight alpha.
void DrawTurned(Engine::Bitmap& canvas, const Engine::Bitmap& card, float cx, float cy, float degrees) {
    // The turn is applied in reverse further down: each canvas pixel is turned back into card
    // space. With rows counted downwards, positive degrees lean the card clockwise, so 20 tips its
    // top to the right.
    const float rad = degrees * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const float hw = card.Width / 2.0f, hh = card.Height / 2.0f;
    // Channels 0 to 2 come back as colour from 0 to 255 already multiplied by alpha, while channel
    // 3 comes back as alpha from 0 to 1. The blend below depends on this difference in scale.
    auto sample = [&](float x, float y, int channel) {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        float sum = 0;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const int px = x0 + dx, py = y0 + dy;
                // Neighbours outside the card count as transparent but keep their share of the
                // weight, which smooths the edges. At x = -0.5 only column 0 counts, with weight
                // 0.5, so an opaque card gives alpha 0.5.
                if (px < 0 || py < 0 || px >= card.Width || py >= card.Height) continue;
                const std::uint32_t p = card.At(px, py);
                const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
                const float a = (p >> 24) / 255.0f;
                // Colour weighted by alpha, so transparent edges do not darken.
                sum += w * (channel == 3 ? a : ((p >> (8 * channel)) & 0xFF) * a);
            }
        return sum;
    };
    for (int y = 0; y < canvas.Height; ++y)
        for (int x = 0; x < canvas.Width; ++x) {
            const float rx = x + 0.5f - cx, ry = y + 0.5f - cy;
            // Walking over canvas pixels and looking up the card leaves no holes in a turned card.
            // The halves convert between pixel corners and centres: with no turn, cx = 100 and hw
            // = 50, canvas x = 50 gives -49.5 + 50 - 0.5, which is card column 0.
            const float sx = c * rx + s * ry + hw - 0.5f, sy = -s * rx + c * ry + hh - 0.5f;
            if (sx < -1 || sy < -1 || sx > card.Width || sy > card.Height) continue;
            const float a = sample(sx, sy, 3);
            // Skipping here also protects the division in mix: past this line a is above 0, and oa
            // is at least a.
            if (a <= 0) continue;
            std::uint32_t& dst = canvas.At(x, y);
            const float da = (dst >> 24) / 255.0f;
            const float oa = a + da * (1 - a);
            // Dividing by oa turns the premultiplied sum back into straight alpha. A channel of
            // 200 at alpha 0.5 over an opaque 100 gives (100 + 100 * 0.5) / 1 = 150. All three
            // channels read the old dst, so it may be overwritten only after they are mixed.
            auto mix = [&](int ch) {
                const float src = sample(sx, sy, ch);  // premultiplied
                const float d = ((dst >> (8 * ch)) & 0xFF) * da;
                return static_cast<std::uint8_t>(std::lround(std::min(255.0f, (src + d * (1 - a)) / oa)));
            };
            dst = Engine::Bitmap::Pack(mix(0), mix(1), mix(2), static_cast<std::uint8_t>(std::lround(oa * 255)));
        }
}

Engine::Bitmap PaintIcon(int size) {
    Engine::Bitmap icon(size, size);
    // Both card sides are cut down to whole pixels: a size of 256 gives a height of 184 from
    // 184.32, and the width follows from that shortened height.
    const int h = static_cast<int>(size * 0.72f);
    const int w = static_cast<int>(h * CardFacePainter::DesignWidth / CardFacePainter::DesignHeight);
    const float mid = size / 2.0f;
    // Later cards cover earlier ones, so the order of these calls is the stacking order.
    DrawTurned(icon, CardBackPainter::Paint(w, h), mid - size * 0.17f, mid + size * 0.03f, -20);
    DrawTurned(icon, CardFacePainter::Paint(Card(CardSuit::Hearts, CardType::King), w, h), mid, mid - size * 0.01f, 0);
    DrawTurned(icon, CardFacePainter::Paint(Card(CardSuit::Spades, CardType::Ace), w, h), mid + size * 0.17f,
               mid + size * 0.03f, 20);
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::string name;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        // An option without its value falls through to the usage text. The size list runs until an
        // argument starting with a dash, and atoi turns a word into 0, which the range check below
        // refuses.
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--name" && i + 1 < argc) name = argv[++i];
        else if (arg == "--sizes") {
            while (i + 1 < argc && argv[i + 1][0] != '-') sizes.push_back(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: icon-painter --out DIR --name NAME --sizes N...\n");
            return 2;
        }
    }
    if (out.empty() || name.empty() || sizes.empty()) {
        std::fprintf(stderr, "usage: icon-painter --out DIR --name NAME --sizes N...\n");
        return 2;
    }
    for (int size : sizes) {
        // Sizes are checked as their turn comes, so icons for earlier sizes are already written
        // when a later one is refused.
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "icon-painter: size %d is not between 16 and 1024\n", size);
            return 2;
        }
        const std::filesystem::path folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        // The error_code overload keeps a failure here from throwing. The result of SavePng
        // decides whether the run ends with 1.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string file = (folder / (name + ".png")).string();
        std::string error;
        if (!Engine::RenderContext::SavePng(PaintIcon(size), file, &error)) {
            std::fprintf(stderr, "icon-painter: could not write %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
