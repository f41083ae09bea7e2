object MainForm: TMainForm
end
