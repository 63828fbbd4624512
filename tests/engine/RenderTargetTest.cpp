// Render targets, texture data, screenshots, the overlay API and camera conversions.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "tests/engine/RenderTestFixture.h"

namespace engine::testing {
namespace {

using RenderTargetTest = RenderFixture;

// A photo camera at x = 10 that sees 2.4 x 1.6 units into a 120 x 80 texture (50 pixels per
// unit), on a blue background and without layer 16.
struct PhotoRig {
  // Borrowed from AddComponent; the rig never deletes it. The texture, by contrast, is shared
  // between the rig and its users.
  Camera* camera = nullptr;
  std::shared_ptr<Texture> texture;
};

// The orthographic size is half the view height, so 0.8 gives 1.6 units over 80 pixels, and the
// 120:80 target widens that to 2.4. The camera therefore covers world x 8.8 to 11.2 and y -0.8 to
// 0.8. The main camera sees x -2 to 2, so what is placed in front of this one does not show on the
// screen directly.
PhotoRig MakePhotoCamera() {
  PhotoRig rig;
  Node* n = Node::Create("PhotoCamera");
  n->SetPosition({10.0f, 0.0f, -7.0f});
  rig.camera = n->AddComponent<Camera>();
  rig.camera->SetOrthographicSize(0.8f);
  rig.camera->SetBackgroundColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
  // Clears bit 16 alone, so the other 31 layers stay visible.
  rig.camera->SetCullingMask(~(1u << 16));
  rig.texture = Texture::Create(120, 80);
  rig.camera->SetTargetTexture(rig.texture);
  return rig;
}

TEST_F(RenderTargetTest, TargetTextureHoldsTheLastFrameItsCameraDrew) {
  PhotoRig rig = MakePhotoCamera();
  // At 50 texture pixels per unit a 20-pixel sprite is 0.4 units wide. Centred on x 9.5 it covers
  // 9.3 to 9.7, which is columns 25 to 45 of the target, with rows 30 to 50.
  SpriteRenderer* red = AddSprite("Red", WholeSprite(SolidTexture(20, 20, kRed)), {9.5f, 0.0f, 0.0f});
  SpriteRenderer* hidden = AddSprite("Flash", WholeSprite(SolidTexture(20, 20, kGreen)), {10.5f, 0.0f, 0.0f});
  hidden->GetNode()->SetLayer(16);
  Frame();
  EXPECT_TRUE(rig.texture->IsRenderTarget());
  EXPECT_EQ(rig.camera->GetPixelWidth(), 120);
  // Texture pixels: x = (world x - 10) * 50 + 60, y (from the bottom) = world y * 50 + 40.
  EXPECT_TRUE(Near(rig.texture->GetPixel32(35, 40), kRed));
  // Column 85 is the centre of the hidden sprite: (10.5 - 10) * 50 + 60. Without the mask it would
  // be green.
  EXPECT_TRUE(Near(rig.texture->GetPixel32(85, 40), kBlue)) << "layer 16 is left out";
  EXPECT_TRUE(Near(rig.texture->GetPixel32(2, 77), kBlue));

  // The next frame shows the moved sprite.
  red->GetNode()->SetPosition({10.5f, 0.6f, 0.0f});
  Frame();
  // World y 0.6 lands on row 0.6 * 50 + 40 = 70, so this also proves that rows count upwards. The
  // old place must be blue again, which needs the target to be cleared before the redraw.
  EXPECT_TRUE(Near(rig.texture->GetPixel32(85, 70), kRed));
  EXPECT_TRUE(Near(rig.texture->GetPixel32(35, 40), kBlue));

  // A camera that stops drawing leaves its last frame in the texture.
  rig.camera->SetEnabled(false);
  // Moving the sprite back first makes the check meaningful: a camera that still drew would swap
  // the colours of the two pixels tested below.
  red->GetNode()->SetPosition({9.5f, 0.0f, 0.0f});
  Frame();
  EXPECT_TRUE(Near(rig.texture->GetPixel32(85, 70), kRed));
  EXPECT_TRUE(Near(rig.texture->GetPixel32(35, 40), kBlue));
}

TEST_F(RenderTargetTest, CaptureCopiesTheTargetIntoAnRgbTexture) {
  PhotoRig rig = MakePhotoCamera();
  AddSprite("Red", WholeSprite(SolidTexture(20, 20, kRed)), {9.5f, 0.0f, 0.0f});
  Frame();
  // What a snapshot does: a new 8-bit RGB texture filled from the target's pixels.
  auto photo = Texture::Create(rig.texture->GetWidth(), rig.texture->GetHeight(), TextureFormat::RGB24);
  // The colour count must match the pixel count of the new texture, which is why it was created
  // with the target's own width and height.
  ASSERT_TRUE(photo->SetPixels32(rig.texture->GetPixels32()));
  photo->Apply();
  std::vector<uint8_t> raw = photo->GetRawTextureData();
  ASSERT_EQ(raw.size(), 120u * 80u * 3u);
  // Three bytes per pixel with no row padding: (40 * 120 + 35) * 3 = 14505 is the red byte of
  // pixel (35, 40), the centre of the sprite.
  const size_t at = (40u * 120u + 35u) * 3u;  // bottom row first
  EXPECT_EQ(raw[at], 255);
  EXPECT_EQ(raw[at + 1], 0);
  EXPECT_EQ(raw[at + 2], 0);
  // Byte 2 is the blue channel of pixel (0, 0), the bottom-left corner.
  EXPECT_EQ(raw[2], 255) << "corner pixel is the blue background";
}

TEST_F(RenderTargetTest, PlaneShowsTheLiveTextureInTheMainView) {
  PhotoRig rig = MakePhotoCamera();
  AddSprite("Red", WholeSprite(SolidTexture(20, 20, kRed)), {9.5f, 0.0f, 0.0f});
  Node* plane = Node::Create("Plane");
  // Half the photo camera's 2.4 x 1.6 view, so the picture keeps its proportions and appears at
  // half size: 60 x 40 screen pixels.
  plane->SetLocalScale({1.2f, 0.8f, 1.0f});
  auto* mesh = plane->AddComponent<MeshRenderer>();
  mesh->GetMaterial()->SetMainTexture(rig.texture);
  // A single frame has to be enough, so the camera with the target texture must be drawn before
  // the main camera that shows the result.
  Frame();
  // The plane spans -0.6..0.6 x -0.4..0.4; texture x 35 of 120 is world x -0.25.
  EXPECT_TRUE(Near(At(-0.25f, 0.0f), kRed));
  EXPECT_TRUE(Near(At(0.25f, 0.0f), kBlue));
  // Just past the plane's right edge at 0.6, where only the main camera's black background is
  // left.
  EXPECT_TRUE(Near(At(0.7f, 0.0f), kBlack));
}

// Depth decides the order in which cameras draw. The main camera keeps its default depth, which
// lies between the two values tried, so the second camera draws after it at 1 and before it at -1.
TEST_F(RenderTargetTest, CameraDepthOrdersScreenCameras) {
  struct Case {
    float secondDepth;
    Color32 overlap;
  };
  // The first camera sees layer 0 (red, near), the second layer 5 (blue, far); both at the
  // same place and neither clears, so the later camera paints over the earlier one.
  const Case cases[] = {{1.0f, kBlue}, {-1.0f, kRed}};
  for (const Case& c : cases) {
    // Rebuilds the engine so that a case does not inherit the cameras and sprites of the one
    // before. SetUp also renews the fixture's raw pointers, so `camera` must be used only after
    // it. The fixture's own final TearDown then ends the last case.
    TearDown();
    SetUp();
    camera->SetCullingMask(1u << 0);
    // If the main camera cleared, it would wipe the blue sprite in the -1 case, where it draws
    // second, and the check at x 0.3 would fail.
    camera->SetClearFlags(CameraClearFlags::DontClear);
    Node* n = Node::Create("Second");
    n->SetPosition({0.0f, 0.0f, -6.0f});
    auto* second = n->AddComponent<Camera>();
    second->SetOrthographicSize(1.0f);
    second->SetCullingMask(1u << 5);
    second->SetClearFlags(CameraClearFlags::DontClear);
    second->SetDepth(c.secondDepth);
    AddSprite("Near", WholeSprite(SolidTexture(20, 20, kRed)), {0.0f, 0.0f, 0.0f});
    // Farther from both cameras than the red sprite, so blue winning in the first case shows that
    // camera order outranks distance. It is 0.8 units wide against 0.4, which leaves x 0.3 covered
    // by blue alone.
    SpriteRenderer* far = AddSprite("Far", WholeSprite(SolidTexture(40, 20, kBlue)), {0.0f, 0.0f, 5.0f});
    far->GetNode()->SetLayer(5);
    Frame();
    EXPECT_TRUE(Near(At(0.0f, 0.0f), c.overlap)) << "depth " << c.secondDepth;
    EXPECT_TRUE(Near(At(0.3f, 0.0f), kBlue)) << "depth " << c.secondDepth;
  }
}

TEST_F(RenderTargetTest, ClearColourFillsTheScreen) {
  camera->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
  Frame();
  // Two opposite corners, each 0.1 units (5 pixels) inside the view of x -2 to 2 and y -1 to 1.
  EXPECT_TRUE(Near(At(-1.9f, -0.9f), kGreen));
  EXPECT_TRUE(Near(At(1.9f, 0.9f), kGreen));
}

// ---- texture data ----

TEST_F(RenderTargetTest, RawRgb24RoundTripsBottomRowFirst) {
  // 3 x 2 pixels of 3 bytes make 18. Pixel (2, 1) starts at byte (1 * 3 + 2) * 3 = 15, which holds
  // 160.
  const std::vector<uint8_t> raw = {10, 20, 30, 40, 50, 60, 70, 80, 90,                 // bottom row
                                    100, 110, 120, 130, 140, 150, 160, 170, 180};  // top row
  auto t = Texture::Create(3, 2, TextureFormat::RGB24);
  ASSERT_TRUE(t->LoadRawTextureData(raw));
  // Point filtering keeps enlarged texels flat; blended edges would upset the zero-tolerance
  // colour checks at the end.
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  EXPECT_EQ(t->GetPixel32(0, 0), Color32(10, 20, 30, 255));
  EXPECT_EQ(t->GetPixel32(2, 1), Color32(160, 170, 180, 255));
  EXPECT_EQ(t->GetPixels32()[1], Color32(40, 50, 60, 255));
  EXPECT_EQ(t->GetRawTextureData(), raw);

  // Wrong sizes are refused and leave the pixels alone.
  std::vector<uint8_t> longer = raw;
  // The three refused calls are one byte too many, a null pointer with the right size, and one
  // byte too few.
  longer.push_back(1);
  EXPECT_FALSE(t->LoadRawTextureData(longer));
  EXPECT_FALSE(t->LoadRawTextureData(nullptr, raw.size()));
  EXPECT_FALSE(t->LoadRawTextureData(std::vector<uint8_t>(raw.begin(), raw.end() - 1)));
  EXPECT_EQ(t->GetRawTextureData(), raw);

  // On screen the bottom row is at the bottom: 10 pixels per texel.
  SpriteRenderer* r = AddSprite("Pic", WholeSprite(t), {0.0f, 0.0f, 0.0f});
  // The sprite is 3 x 2 texels at 50 per unit, or 0.06 x 0.04 units. Scaled by ten it covers x
  // -0.3 to 0.3 and y -0.2 to 0.2, so the points below fall in the middle of two opposite corner
  // texels.
  r->GetNode()->SetLocalScale({10.0f, 10.0f, 1.0f});
  Frame();
  EXPECT_TRUE(Near(At(-0.25f, -0.15f), Color32(10, 20, 30, 255), 0));
  EXPECT_TRUE(Near(At(0.25f, 0.15f), Color32(160, 170, 180, 255), 0));
}

TEST_F(RenderTargetTest, RawRgba32AndPixelEditsRoundTrip) {
  auto t = Texture::Create(2, 2);
  // The default format takes four bytes per pixel, so 2 x 2 pixels need exactly these 16.
  const std::vector<uint8_t> raw = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  ASSERT_TRUE(t->LoadRawTextureData(raw));
  EXPECT_EQ(t->GetRawTextureData(), raw);
  t->SetPixel32(1, 1, Color32(200, 201, 202, 203));
  t->SetPixel32(5, 5, kRed);  // outside: ignored
  EXPECT_EQ(t->GetPixel32(1, 1), Color32(200, 201, 202, 203));
  // Reading (9, 9) gives pixel (1, 1). Since that is still the edited colour, the write to (5, 5)
  // was dropped and not clamped onto the same pixel.
  EXPECT_EQ(t->GetPixel32(9, 9), Color32(200, 201, 202, 203)) << "reads clamp to the edge";
  // Three colours for four pixels: a list of the wrong length is refused.
  EXPECT_FALSE(t->SetPixels32(std::vector<Color32>(3)));
  // RGB24 drops alpha.
  auto rgb = Texture::Create(1, 1, TextureFormat::RGB24);
  rgb->SetPixel32(0, 0, Color32(1, 2, 3, 4));
  EXPECT_EQ(rgb->GetPixel32(0, 0), Color32(1, 2, 3, 255));
}

TEST_F(RenderTargetTest, ImageRowsRunTopFirstTextureRowsBottomFirst) {
  Image image(2, 2, kBlack);
  image.SetPixel(0, 0, kRed);  // top-left of the picture
  auto t = Texture::FromImage(image);
  // Row 0 of the image becomes row height - 1 - 0 = 1 of the texture. ToImage turns the rows back,
  // so the round trip gives an equal picture.
  EXPECT_EQ(t->GetPixel32(0, 1), kRed);
  EXPECT_EQ(t->GetPixel32(0, 0), kBlack);
  EXPECT_EQ(t->ToImage(), image);
}

TEST_F(RenderTargetTest, TextureChangesShowAfterApply) {
  auto t = SolidTexture(10, 10, kRed);
  AddSprite("Pic", WholeSprite(t), {0.0f, 0.0f, 0.0f});
  Frame();
  EXPECT_TRUE(Near(At(0.0f, 0.0f), kRed));
  // Changes only the texture's own pixels. What is drawn comes from the last uploaded copy, so the
  // next frame still shows red.
  t->Fill(kGreen);
  Frame();
  EXPECT_TRUE(Near(At(0.0f, 0.0f), kRed)) << "not applied yet";
  t->Apply();
  Frame();
  EXPECT_TRUE(Near(At(0.0f, 0.0f), kGreen));
  // The counter covers the last frame only, and the upload happens when that frame is drawn.
  EXPECT_EQ(graphics->GetLastStats().uploads, 1);
  Frame();
  EXPECT_EQ(graphics->GetLastStats().uploads, 0) << "unchanged textures are not uploaded again";
}

TEST_F(RenderTargetTest, SpriteRectangleIsInTexturePixelsFromTheBottom) {
  auto t = Texture::Create(4, 4);
  for (int32_t y = 0; y < 4; ++y) {
    // Rows 0 and 1 are red, rows 2 and 3 blue, so a rectangle counted from the top would pick the
    // wrong colour.
    for (int32_t x = 0; x < 4; ++x) t->SetPixel32(x, y, y < 2 ? kRed : kBlue);
  }
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  // Four pixels per unit make the 4 x 2 rectangle 1 x 0.5 units, centred on its pivot.
  auto lower = Sprite::Create(t, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 4.0f);
  ASSERT_TRUE(lower);
  EXPECT_EQ(lower->GetTextureRect(), Rect(0, 0, 4, 2));
  AddSprite("Lower", lower, {0.0f, 0.0f, 0.0f});
  Frame();
  EXPECT_TRUE(Near(At(0.0f, 0.0f), kRed));
  // A rectangle outside the texture is clipped to it; no texture gives no sprite.
  auto clipped = Sprite::Create(t, Rect(2, 2, 10, 10));
  ASSERT_TRUE(clipped);
  // The request runs from 2 to 12 on both axes, but the texture ends at 4, leaving 2 x 2 pixels.
  EXPECT_EQ(clipped->GetTextureRect(), Rect(2, 2, 2, 2));
  EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
}

// ---- screenshots ----

class RenderScreenshotTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The running test's name is part of the folder, so tests do not share files.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("render_shots_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an interrupted earlier run may have left, so the tests on whether a file exists
    // start from an empty folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The engine goes first, so nothing in it can still be using the folder when it is deleted.
    RenderFixture::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(RenderScreenshotTest, ScreenshotIsADecodablePngOfTheScreen) {
  AddSprite("Pic", WholeSprite(SolidTexture(20, 20, kRed)), {-1.0f, 0.5f, 0.0f});
  Frame();
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(graphics->SaveScreenshot(path));
  std::optional<Image> loaded = LoadImageFile(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Width(), kTargetW);
  EXPECT_EQ(loaded->Height(), kTargetH);
  // PNG is lossless, so the file must equal the picture that Frame read back, pixel for pixel.
  EXPECT_EQ(*loaded, screen);
  // Image rows run top first: world (-1, 0.5) is pixel (50, 24) of the picture.
  EXPECT_TRUE(Near(loaded->GetPixel(50, 24), kRed, 0));

  const std::string later = (dir / "later.png").string();
  graphics->RequestScreenshot(later);
  // The request is only noted here; the file is written in the course of the next frame, and shows
  // that frame.
  EXPECT_FALSE(std::filesystem::exists(later));
  Frame();
  ASSERT_TRUE(std::filesystem::exists(later));
  EXPECT_EQ(*LoadImageFile(later), screen);
}

TEST_F(RenderScreenshotTest, UnwritablePathFailsWithALogLine) {
  Frame();
  int32_t errors = 0;
  // The listener holds a reference to the local `errors`, so it has to be removed before the test
  // returns. The check in between is an EXPECT, which goes on after a failure, so the removal is
  // reached.
  Log::SetListener([&](LogLevel level, const std::string&) { errors += level != LogLevel::Info; });
  // The folder "missing" is never created, so the file cannot be opened.
  EXPECT_FALSE(graphics->SaveScreenshot((dir / "missing" / "shot.png").string()));
  Log::SetListener(nullptr);
  EXPECT_GE(errors, 1);
}

TEST_F(RenderTargetTest, HeadlessResizeChangesTheTarget) {
  ASSERT_TRUE(graphics->Resize(64, 32));
  EXPECT_EQ(graphics->GetTargetSize(), (PixelSize{64, 32}));
  engine->RunFrame();
  Image image = graphics->ReadPixels();
  EXPECT_EQ(image.Width(), 64);
  EXPECT_EQ(image.Height(), 32);
  // A zero width is refused, and the earlier 64 x 32 target stays in place.
  EXPECT_FALSE(graphics->Resize(0, 32));
  EXPECT_EQ(graphics->GetTargetSize(), (PixelSize{64, 32}));
}

TEST_F(RenderTargetTest, WindowAndHeadlessDrawTheSamePicture) {
  // A window on SDL's dummy video driver needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto t = Texture::Create(16, 8);
  for (int32_t y = 0; y < 8; ++y) {
    // The values reach 240 and 224 without wrapping, and no two texels are alike, so a shifted or
    // flipped picture would not compare equal.
    for (int32_t x = 0; x < 16; ++x) t->SetPixel32(x, y, Color32(static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 32), 90, 255));
  }
  t->Apply();
  SpriteRenderer* plain = AddSprite("Plain", WholeSprite(t), {-1.0f, 0.3f, 0.0f});
  SpriteRenderer* mirrored = AddSprite("Mirrored", WholeSprite(t), {0.0f, 0.3f, 0.0f});
  // The negative x scale mirrors the sprite, and the uneven factors make it stretch differently
  // along the two axes.
  mirrored->GetNode()->SetLocalScale({-2.0f, 1.5f, 1.0f});
  SpriteRenderer* lit = AddSprite("Lit", WholeSprite(t), {1.0f, -0.4f, 0.0f});
  lit->SetSharedMaterial(Material::Create("Sprites/Lit"));
  Material::SetGlobalColor("_SceneLightColor", Color(0.5f, 0.7f, 1.0f, 1.0f));
  (void)plain;
  Frame();
  // A copy is needed because the next Frame overwrites `screen`.
  const Image headless = screen;

  // Switches the same graphics system from headless to a window of equal size. The scene is
  // untouched, so the next frame draws the same nodes and must match exactly.
  ASSERT_TRUE(graphics->InitWindow("render test", kTargetW, kTargetH, false));
  EXPECT_FALSE(graphics->IsHeadless());
  EXPECT_NE(graphics->GetWindowId(), 0u);
  EXPECT_EQ(graphics->GetTargetSize(), (PixelSize{kTargetW, kTargetH}));
  Frame();
  EXPECT_EQ(screen, headless);
  graphics->Present();
  graphics->SetTitle("renamed");
  EXPECT_EQ(graphics->GetTitle(), "renamed");
}

// ---- overlay ----

TEST_F(RenderTargetTest, OverlayDrawsInScreenPixelsOverTheWorld) {
  AddSprite("World", WholeSprite(SolidTexture(200, 100, kRed)), {0.0f, 0.0f, 0.0f});  // fills the screen
  auto white = SolidTexture(4, 4, kWhite);
  auto grey = Material::Create("Custom/UIGrey");
  // Records the order of the callbacks. The drawer with order 5 is added first but must run after
  // the one with order 1.
  std::vector<int32_t> calls;
  const int32_t late = graphics->AddOverlayDrawer([&](GraphicsSystem& g) {
    calls.push_back(2);
    // Bottom-left 20 x 10 pixels, green; y counts from the bottom.
    g.DrawScreenRect(white.get(), Rect(0, 0, 20, 10), Rect(0, 0, 1, 1), Color(0, 1, 0, 1));
  }, 5);
  graphics->AddOverlayDrawer([&](GraphicsSystem& g) {
    calls.push_back(1);
    // Without a texture the rectangle is filled with the plain colour. It touches the top-right
    // corner, so picture row 4, which is y 95 from the bottom, lies inside it.
    g.DrawScreenRect(nullptr, Rect(180, 90, 20, 10), Rect(), Color(0, 0, 1, 1));
    // Grey look on a red texture: equal channels.
    g.DrawScreenRect(SolidTexture(2, 2, kRed).get(), Rect(100, 40, 10, 10), Rect(0, 0, 1, 1), Color::White(), grey.get());
  }, 1);
  Frame();
  EXPECT_EQ(calls, (std::vector<int32_t>{1, 2}));
  // GetPixel counts rows from the top, so y 5 from the bottom is row 99 - 5 = 94. The next check
  // at x 25 is past the 20-pixel width and shows the world sprite.
  EXPECT_TRUE(Near(screen.GetPixel(5, kTargetH - 1 - 5), kGreen));
  EXPECT_TRUE(Near(screen.GetPixel(25, kTargetH - 1 - 5), kRed));
  EXPECT_TRUE(Near(screen.GetPixel(195, 4), kBlue));
  const Color32 g = screen.GetPixel(105, kTargetH - 1 - 45);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);

  // Removal goes by the id that AddOverlayDrawer returned. With the green rectangle gone, the
  // world sprite shows through again.
  graphics->RemoveOverlayDrawer(late);
  Frame();
  EXPECT_TRUE(Near(screen.GetPixel(5, kTargetH - 1 - 5), kRed));
}

TEST_F(RenderTargetTest, OverlayClipLimitsDrawing) {
  graphics->AddOverlayDrawer([](GraphicsSystem& g) {
    g.SetScreenClip(Rect(0, 0, 100, 50));  // lower-left quarter
    g.DrawScreenRect(nullptr, Rect(0, 0, 200, 100), Rect(), Color(1, 1, 1, 1));
    g.ClearScreenClip();
  });
  Frame();
  // Row 90 is y 9 from the bottom, inside the clip. The next two points leave it to the right (x
  // 150) and at the top (y 89).
  EXPECT_TRUE(Near(screen.GetPixel(10, 90), kWhite));
  EXPECT_TRUE(Near(screen.GetPixel(150, 90), kBlack));
  EXPECT_TRUE(Near(screen.GetPixel(10, 10), kBlack));
}

TEST_F(RenderTargetTest, ScreenDrawingOutsideAnOverlayIsIgnored) {
  // Called between frames, not from an overlay drawer. The rectangle covers the full target, so a
  // single black pixel is enough to show that nothing was drawn.
  graphics->DrawScreenRect(nullptr, Rect(0, 0, 200, 100), Rect(), Color(1, 1, 1, 1));
  Frame();
  EXPECT_TRUE(Near(screen.GetPixel(10, 10), kBlack));
}

// ---- camera ----

TEST_F(RenderTargetTest, ScreenPointsCountFromTheBottomLeft) {
  cameraNode->SetPosition({1.0f, 2.0f, -6.0f});
  // The z of a screen point is the distance in front of the camera. The view is 4 x 2 units around
  // (1, 2), so the bottom-left corner at distance 6 is (1 - 2, 2 - 1, -6 + 6) = (-1, 1, 0).
  EXPECT_EQ(camera->ScreenToWorldPoint({0.0f, 0.0f, 6.0f}), Vector3(-1.0f, 1.0f, 0.0f));
  EXPECT_EQ(camera->ScreenToWorldPoint({200.0f, 100.0f, 0.0f}), Vector3(3.0f, 3.0f, -6.0f));
  EXPECT_EQ(camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f}), Vector3(100.0f, 50.0f, 6.0f));
  EXPECT_EQ(camera->ScreenToViewportPoint({50.0f, 25.0f, 1.0f}), Vector3(0.25f, 0.25f, 1.0f));
  EXPECT_EQ(camera->WorldToViewportPoint({3.0f, 3.0f, 0.0f}), Vector3(1.0f, 1.0f, 6.0f));
  EXPECT_EQ(camera->GetWorldRect(), Rect(-1.0f, 1.0f, 4.0f, 2.0f));

  // A sprite put at screen point (20, 10) shows at that pixel, counted from the bottom.
  AddSprite("Dot", WholeSprite(SolidTexture(2, 2, kWhite)), camera->ScreenToWorldPoint({20.5f, 10.5f, 6.0f}));
  Frame();
  // The half pixels in (20.5, 10.5) aim at a pixel centre, so the 2 x 2 sprite surely covers it.
  // The black pixel at row 10 then rules out a y counted from the top.
  EXPECT_TRUE(Near(screen.GetPixel(20, kTargetH - 1 - 10), kWhite));
  EXPECT_TRUE(Near(screen.GetPixel(20, 10), kBlack));
}

TEST_F(RenderTargetTest, MainCameraIsTheFirstEnabledMarkedOne) {
  EXPECT_EQ(Camera::GetMain(), camera);
  Node* other = Node::Create("Other");
  auto* second = other->AddComponent<Camera>();
  // The second camera is enabled but not marked, so it does not compete.
  EXPECT_EQ(Camera::GetMain(), camera);
  second->SetMain(true);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::GetMain(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::GetMain(), nullptr);
  camera->SetEnabled(true);
  camera->SetMain(false);
  // No enabled camera is marked now, as the marked one is disabled. The choice falls back on the
  // node name the fixture gave its camera.
  EXPECT_EQ(Camera::GetMain(), camera) << "named Main Camera";
}

}  // namespace
}  // namespace engine::testing
